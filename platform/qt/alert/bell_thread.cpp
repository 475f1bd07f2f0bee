#include "platform/qt/alert/bell_thread.h"

#include <system_error>
#include <thread>

#include "platform/qt/alert/canberra.h"
#include "platform/qt/identity.h"
#include "platform/qt/tracing.h"

namespace tokei {

namespace {

// How long the window waits for an idle thread to close its connection when the program ends.
constexpr auto kClosingWait = std::chrono::milliseconds(500);

}  // namespace

struct BellThread::State {
  struct Job {
    std::uint32_t bell;
    Clock::time_point deadline;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;
  Done done;  // emptied when the window goes: nothing is reported after that
  bool stopping = false;
  bool stopped = false;
  // The sound being played and how it ended, from libcanberra's own thread.
  std::uint32_t playing = 0;
  bool finished = false;
  int error = 0;

  void Run();
  // Rings one bell on `context`, opening it first when there is none; false if not heard. A
  // failed or broken context is closed.
  bool Ring(ca_context*& context, std::uint32_t bell);
  void Report(std::uint32_t bell, bool heard) {
    std::lock_guard lock(mutex);
    if (done) done(bell, heard);
  }
  static void OnFinished(ca_context*, std::uint32_t id, int error, void* self);
};

std::unique_ptr<BellThread> BellThread::Start(Done done) {
  auto state = std::make_shared<State>();
  state->done = std::move(done);
  try {
    // The thread keeps the state alive for as long as it runs, even past this object.
    std::thread([state] { state->Run(); }).detach();
  } catch (const std::system_error& e) {
    qCWarning(lcAlert, "sound: no thread for the bell: %s", e.what());
    return nullptr;
  }
  return std::unique_ptr<BellThread>(new BellThread(std::move(state)));
}

BellThread::~BellThread() {
  std::unique_lock lock(state_->mutex);
  state_->done = nullptr;
  state_->stopping = true;
  state_->jobs.clear();
  state_->changed.notify_all();
  state_->changed.wait_for(lock, kClosingWait, [this] { return state_->stopped; });
}

void BellThread::Ring(std::uint32_t bell, Clock::time_point deadline) {
  std::lock_guard lock(state_->mutex);
  state_->jobs.push_back({bell, deadline});
  state_->changed.notify_all();
}

void BellThread::State::Run() {
  ca_context* context = nullptr;
  std::unique_lock lock(mutex);
  while (true) {
    changed.wait(lock, [this] { return stopping || !jobs.empty(); });
    if (stopping) break;
    const Job job = jobs.front();
    jobs.pop_front();
    if (Clock::now() > job.deadline) continue;  // too late: the window has told the user
    lock.unlock();
    Report(job.bell, Ring(context, job.bell));
    lock.lock();
  }
  lock.unlock();
  // Cancels what still plays; no finish callback comes after this returns.
  if (context) Canberra::Get()->context_destroy(context);
  lock.lock();
  stopped = true;
  changed.notify_all();
}

bool BellThread::State::Ring(ca_context*& context, std::uint32_t bell) {
  const Canberra* ca = Canberra::Get();
  if (!ca) return false;
  const auto close = [&] {
    ca->context_destroy(context);
    context = nullptr;
  };
  // A connection kept from an earlier bell may have broken since (the server restarted): one
  // more try on a fresh one.
  for (int attempt = context ? 2 : 1; attempt > 0; --attempt) {
    if (!context) {
      if (const int created = ca->context_create(&context); created != CA_SUCCESS) {
        qCWarning(lcAlert, "sound: no libcanberra context: %s", ca->strerror(created));
        context = nullptr;
        return false;
      }
      ca->context_change_props(context, CA_PROP_APPLICATION_NAME, kProgramTitle,
                               CA_PROP_APPLICATION_ID, kAppId, CA_PROP_APPLICATION_ICON_NAME,
                               kAppId, nullptr);
      if (const int opened = ca->context_open(context); opened != CA_SUCCESS) {
        qCWarning(lcAlert, "sound: no sound server: %s", ca->strerror(opened));
        close();
        return false;
      }
    }
    {
      std::lock_guard lock(mutex);
      playing = bell;
      finished = false;
    }
    ca_proplist* props = nullptr;
    ca->proplist_create(&props);
    ca->proplist_sets(props, CA_PROP_EVENT_ID, "bell");
    ca->proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, "タイマー終了");
    const int result = ca->context_play_full(context, bell, props, &State::OnFinished, this);
    ca->proplist_destroy(props);
    if (result != CA_SUCCESS) {
      qCWarning(lcAlert, "sound: the bell not played: %s", ca->strerror(result));
      close();
      continue;
    }
    std::unique_lock lock(mutex);
    const bool ended =
        changed.wait_for(lock, kLongestBell, [this] { return finished || stopping; });
    const bool heard = ended && finished && (error == CA_SUCCESS || error == CA_ERROR_CANCELED);
    const int ended_with = error;
    lock.unlock();
    if (!ended) {
      qCWarning(lcAlert, "sound: the bell did not end within %lld ms",
                static_cast<long long>(BellThread::kLongestBell.count()));
    } else if (!heard && finished) {
      qCWarning(lcAlert, "sound: the bell ended in error: %s", ca->strerror(ended_with));
    }
    if (!heard) close();  // a server that does not finish a bell is not trusted with the next
    return heard;
  }
  return false;
}

// Runs on libcanberra's thread.
void BellThread::State::OnFinished(ca_context*, std::uint32_t id, int error, void* self) {
  auto* state = static_cast<State*>(self);
  std::lock_guard lock(state->mutex);
  if (id != state->playing) return;
  state->finished = true;
  state->error = error;
  state->changed.notify_all();
}

}  // namespace tokei
