"""What a whole process has cost so far, every thread it ever had included: the kernel's
taskstats for a thread group, over generic netlink (as root). Threads that have ended count
too, which reading /proc/PID/task/* cannot give: a thread that came and went between two
readings is not there to be read."""

import os
import socket
import struct

NETLINK_GENERIC = 16
GENL_ID_CTRL = 0x10
CTRL_CMD_GETFAMILY, CTRL_ATTR_FAMILY_ID, CTRL_ATTR_FAMILY_NAME = 3, 1, 2
TASKSTATS_CMD_GET, TASKSTATS_CMD_ATTR_TGID = 1, 2
TASKSTATS_TYPE_AGGR_TGID, TASKSTATS_TYPE_STATS = 5, 3
NLM_F_REQUEST = 1
NLMSG_ERROR = 2

# Offsets in struct taskstats (linux/taskstats.h), the same in every version since 2.6.
CPU_COUNT = 16  # times the group's threads were put on a processor
CPU_RUN_VIRTUAL_TOTAL = 72  # nanoseconds they ran


def _attr(kind, payload):
    length = 4 + len(payload)
    return struct.pack("HH", length, kind) + payload + b"\0" * ((4 - length % 4) % 4)


def _attrs(data):
    found, pos = {}, 0
    while pos + 4 <= len(data):
        length, kind = struct.unpack_from("HH", data, pos)
        if length < 4:
            break
        found[kind & 0x3fff] = data[pos + 4:pos + length]
        pos += (length + 3) & ~3
    return found


class Taskstats:
    def __init__(self):
        self.sock = socket.socket(socket.AF_NETLINK, socket.SOCK_RAW, NETLINK_GENERIC)
        self.sock.bind((0, 0))
        self.seq = 0
        reply = self._ask(GENL_ID_CTRL, CTRL_CMD_GETFAMILY,
                          _attr(CTRL_ATTR_FAMILY_NAME, b"TASKSTATS\0"))
        self.family = struct.unpack("H", reply[CTRL_ATTR_FAMILY_ID][:2])[0]

    def _ask(self, family, command, payload):
        self.seq += 1
        body = struct.pack("BBH", command, 1, 0) + payload
        self.sock.send(struct.pack("IHHII", 16 + len(body), family, NLM_F_REQUEST, self.seq,
                                   os.getpid()) + body)
        data = self.sock.recv(65536)
        length, kind = struct.unpack_from("IH", data)
        if kind == NLMSG_ERROR:
            error = -struct.unpack_from("i", data, 16)[0]
            raise OSError(error, "taskstats: " + os.strerror(error))
        return _attrs(data[20:length])

    def group(self, pid):
        """(CPU nanoseconds, times run) of the process and all its threads, living or ended."""
        reply = self._ask(self.family, TASKSTATS_CMD_GET,
                          _attr(TASKSTATS_CMD_ATTR_TGID, struct.pack("I", pid)))
        stats = _attrs(reply[TASKSTATS_TYPE_AGGR_TGID])[TASKSTATS_TYPE_STATS]
        return (struct.unpack_from("Q", stats, CPU_RUN_VIRTUAL_TOTAL)[0],
                struct.unpack_from("Q", stats, CPU_COUNT)[0])

    def close(self):
        self.sock.close()
