"""A picture of the window, read pixel by pixel: its colours, its hands, its regions."""

import math


from program import CENTRE, TEXT1


class Image:
    """An RGB picture of the window, from a binary PPM."""

    def __init__(self, ppm):
        parts = []
        pos = 0
        while len(parts) < 4:  # magic, width, height, maxval
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            parts.append(ppm[pos:end])
            pos = end
        assert parts[0] == b"P6" and parts[3] == b"255", parts
        self.width, self.height = int(parts[1]), int(parts[2])
        self.data = ppm[pos + 1:]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def find(self, colour):
        """The first pixel (x, y) of a colour, row after row; None where there is none."""
        i = self.data.find(bytes(colour))
        while i >= 0 and i % 3:
            i = self.data.find(bytes(colour), i + 1)
        return None if i < 0 else ((i // 3) % self.width, (i // 3) // self.width)

    def white(self, x, y):
        return self.pixel(x, y) == (255, 255, 255)

    def black(self, x, y):
        return self.pixel(x, y) == (0, 0, 0)

    def polar_white(self, radius, degrees_from_12, scale=1):
        """Whether the 2 x 2 pixels around a point on the dial hold white, or None under Text1/Text3.
        (A one-pixel line can slip between single samples taken along a circle.) `scale`: device
        pixels to the pixel of the picture."""
        a = math.radians(degrees_from_12 - 90)
        x = math.floor(scale * (CENTRE[0] + radius * math.cos(a)))
        y = math.floor(scale * (CENTRE[1] + radius * math.sin(a)))
        left, top, width, height = TEXT1
        if scale * (left - 2) <= x <= scale * (left + width) and scale * (top - 2) <= y <= scale * (top + 74):
            return None
        return any(self.white(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1))

    def hands_at(self, radius, step=0.25, scale=1):
        """Clockwise angles from 12 o'clock (degrees) of the white runs crossing a circle."""
        runs, current = [], []
        samples = int(360 / step)
        for i in range(samples):
            if self.polar_white(radius, i * step, scale):
                current.append(i * step)
            elif current:
                runs.append(current)
                current = []
        if current:
            if runs and runs[0][0] == 0:
                runs[0] = [a - 360 for a in current] + runs[0]
            else:
                runs.append(current)
        return sorted(round((r[0] + r[-1]) / 2, 1) % 360 for r in runs)

    def shows_hands(self, radius, angles, tolerance=1.5, scale=1):
        """Whether the white runs crossing the circle are exactly the given angles (give or take),
        angles compared round the dial."""
        got = self.hands_at(radius, scale=scale)
        if len(got) != len(angles):
            return False
        left = list(got)
        for want in angles:
            match = next((g for g in left
                          if min(abs(g - want % 360), 360 - abs(g - want % 360)) <= tolerance), None)
            if match is None:
                return False
            left.remove(match)
        return True

    def dial_detail(self, scale):
        """On the dial (the time box left out) of a picture at `scale` device pixels to the
        pixel: how many pixels are neither black nor white (blur from enlarging), and how many
        scale x scale blocks are not of one colour (a picture drawn at 1x and enlarged has
        none)."""
        cx, cy, r = CENTRE[0] * scale, CENTRE[1] * scale, 252 * scale
        left, top, width, height = TEXT1
        grey = mixed = 0
        for y in range(cy - r, cy + r, scale):
            for x in range(cx - r, cx + r, scale):
                if (x - cx) ** 2 + (y - cy) ** 2 > r ** 2:
                    continue
                if (scale * (left - 2) <= x <= scale * (left + width + 2)
                        and scale * (top - 2) <= y <= scale * (top + 75)):
                    continue
                block = {self.pixel(x + dx, y + dy) for dx in range(scale) for dy in range(scale)}
                grey += len(block - {(0, 0, 0), (255, 255, 255)})
                mixed += len(block) > 1
        return grey, mixed

    def region(self, rect):
        """The pixels of a rectangle (left, top, width, height), row after row."""
        left, top, width, height = rect
        return b"".join(self.data[3 * ((top + y) * self.width + left):
                                  3 * ((top + y) * self.width + left + width)]
                        for y in range(height))

    def differing(self, other, left_out):
        """How many pixels differ from another picture of the same size (all, if the sizes
        differ), outside the rectangle `left_out` (left, top, width, height)."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        x0, y0, w, h = left_out
        count = 0
        for y in range(self.height):
            row = slice(3 * y * self.width, 3 * (y + 1) * self.width)
            if self.data[row] == other.data[row]:
                continue
            for x in range(self.width):
                if (not (x0 <= x < x0 + w and y0 <= y < y0 + h)
                        and self.pixel(x, y) != other.pixel(x, y)):
                    count += 1
        return count

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data)
