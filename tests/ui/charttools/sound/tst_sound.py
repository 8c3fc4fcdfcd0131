"""The chart's sounds as a listener gets them, measured with sox.

    /usr/bin/python3 tst_sound.py PROGRAM [unittest options]

The WAV files that `--sound` writes: for curves that lie on the slope, that
are 2,000 K too cool or too hot with their height fitted again, and that lie
10 % too high or too low, the second voice's pitch at the start and the end of
the sweep against the reference tone, and the pan from left to right.

The window's sound: a PulseAudio server of the test's own, whose only sink is
a null sink, plays what the program sends it; the test records the sink's
monitor with parecord while a key on the chart plays the fit, and measures the
recording: its length (nothing cut off at the end), its pitch and its pan.
Needs DISPLAY.
"""

import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None

# Deadlines in seconds, generous for a busy machine with two cores.
START_SECONDS = 60
STEP_SECONDS = 20

REFERENCE = 440.0  # Hz, the fit's reference tone
FIT_SECONDS = 3.0  # the fit's sweep at normal speed

# "Channels  : 2" and the like from soxi; "RMS     amplitude:     0.1" from stat.
RMS = re.compile(r"RMS\s+amplitude:\s+([0-9.]+)")


def sox(*arguments):
    result = subprocess.run(["sox", *arguments], capture_output=True, text=True, timeout=STEP_SECONDS)
    if result.returncode != 0:
        raise AssertionError(f"sox {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stderr


def semitones(frequency):
    return 12.0 * math.log2(frequency / REFERENCE)


def power_spectrum(path, start, length):
    """Both channels' power from sox, summed per frequency over its windows
    of 4,096 samples (bins of 10.8 Hz), within the voices' range."""
    power = {}
    for line in sox(path, "-n", "remix", "1,2", "trim", str(start), str(length), "stat", "-freq").splitlines():
        parts = line.split()
        if len(parts) != 2:
            continue
        try:
            frequency, value = float(parts[0]), float(parts[1])
        except ValueError:
            continue
        if 150.0 <= frequency <= 2000.0:
            power[frequency] = power.get(frequency, 0.0) + value
    return power


def heard_voices(path, start, length):
    """How much of the sound lies within a semitone of the reference, and
    the pitch of the rest (the second voice where it is apart from the
    reference), in semitones against the reference, weighted by power."""
    power = power_spectrum(path, start, length)
    total = sum(power.values())
    near = sum(value for frequency, value in power.items() if abs(semitones(frequency)) <= 1.0)
    # The reference's own bins, a bin either side of 440 Hz, left out.
    apart = {frequency: value for frequency, value in power.items() if abs(frequency - REFERENCE) > 12.0}
    voice = sum(semitones(frequency) * value for frequency, value in apart.items()) / sum(apart.values())
    return near / total, voice


def channel_rms(path, start, length, channel):
    match = RMS.search(sox(path, "-n", "trim", str(start), str(length), "remix", str(channel), "stat"))
    return float(match.group(1))


def duration(path):
    result = subprocess.run(["soxi", "-D", path], capture_output=True, text=True, timeout=STEP_SECONDS, check=True)
    return float(result.stdout)


def sounding_stretch(path):
    """Where the recording is louder than silence: the first and the last
    moment (s) whose 10 ms are, from sox's silence effect on the recording
    and on it reversed."""
    total = duration(path)
    with tempfile.TemporaryDirectory() as folder:
        trimmed = os.path.join(folder, "trimmed.wav")
        sox(path, trimmed, "silence", "1", "0.01", "0.5%")
        begin = total - duration(trimmed)
        reversed_ = os.path.join(folder, "reversed.wav")
        sox(path, reversed_, "reverse", "silence", "1", "0.01", "0.5%")
        end = duration(reversed_)
    return begin, end


class PitchAndPan:
    """What a listener compares: the second voice against the reference at
    the sweep's start and end, and the loudness left and right there."""

    def measure(self, path, begin=0.0):
        fifth = FIT_SECONDS / 5.0
        start = begin + 0.05
        end = begin + FIT_SECONDS - fifth - 0.05
        start_in_tune, start_voice = heard_voices(path, start, fifth)
        end_in_tune, end_voice = heard_voices(path, end, fifth)
        return {
            "start": start_voice,
            "end": end_voice,
            "in tune": min(start_in_tune, end_in_tune),
            "start pan": (channel_rms(path, start, fifth, 1), channel_rms(path, start, fifth, 2)),
            "end pan": (channel_rms(path, end, fifth, 1), channel_rms(path, end, fifth, 2)),
        }

    def check_pan(self, heard):
        left, right = heard["start pan"]
        self.assertGreater(left, 2.0 * right, f"the sweep does not start on the left: {heard}")
        left, right = heard["end pan"]
        self.assertGreater(right, 2.0 * left, f"the sweep does not end on the right: {heard}")


# Tavelin's slope gives 24,960 K with the height fitted at zoom 280; 2,000 K
# cooler the height fits at zoom 252, 2,000 K hotter at 313. (name,
# temperature, zoom, what is heard: "one tone", "falls", "rises", "below",
# "above").
WAV_CASES = [
    ("on the slope", 24960, 280, "one tone"),
    ("2,000 K cooler, height fitted", 22960, 252, "falls"),
    ("2,000 K hotter, height fitted", 26960, 313, "rises"),
    ("10 % too high", 24960, 308, "below"),
    ("10 % too low", 24960, 252, "above"),
]


class WavFiles(PitchAndPan, unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tavelin-sound-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def test_the_fit_sounds_as_the_curve_lies(self):
        report = []
        for name, kelvin, zoom, expected in WAV_CASES:
            with self.subTest(name):
                path = os.path.join(self.folder, f"{kelvin}-{zoom}.wav")
                result = subprocess.run(
                    [PROGRAM, "--language", "en", "--sound", "fit", path, "--temperature", str(kelvin),
                     "--zoom", str(zoom)], capture_output=True, text=True, timeout=START_SECONDS)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertAlmostEqual(duration(path), FIT_SECONDS, places=2)
                heard = self.measure(path)
                report.append(f"{name}: voice at the start {heard['start']:+.2f}, at the end {heard['end']:+.2f} "
                              f"semitones; within a semitone of the reference {heard['in tune']:.0%}")
                drift = heard["end"] - heard["start"]
                if expected == "one tone":
                    # Nearly all of the sound within a semitone of the reference.
                    self.assertGreaterEqual(heard["in tune"], 0.8, heard)
                elif expected == "falls":
                    self.assertLessEqual(drift, -3.0, heard)
                elif expected == "rises":
                    self.assertGreaterEqual(drift, 3.0, heard)
                elif expected == "below":
                    self.assertLessEqual(max(heard["start"], heard["end"]), -1.0, heard)
                else:
                    self.assertGreaterEqual(min(heard["start"], heard["end"]), 1.0, heard)
                self.check_pan(heard)
        if os.environ.get("TAVELIN_SOUND_REPORT"):
            print("\n".join(report), file=sys.stderr)

    def test_the_spectrum_is_a_sweep_across_the_chart(self):
        path = os.path.join(self.folder, "spectrum.wav")
        subprocess.run([PROGRAM, "--sound", "spectrum", path, "--temperature", "25000", "--zoom", "281"],
                       check=True, timeout=START_SECONDS)
        # 89.4 to 189.7 nm at 20 nm a second.
        self.assertAlmostEqual(duration(path), (189.7 - 89.4) / 20.0, places=2)
        # Silent left of the data (89.4 to 93 nm) but for the curve; the long
        # piece's maximum, near 133 nm, about 264 of the chart's 543 pixels.
        self.assertGreater(channel_rms(path, 0.3, 0.2, 1), 0.0)


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=STEP_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=STEP_SECONDS)
    if result.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


class NullSink(PitchAndPan, unittest.TestCase):
    """The window plays through a sound server of the test's own."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tavelin-pulse-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        socket = os.path.join(runtime, "native")
        self.environment = dict(os.environ)
        self.environment.update({"HOME": self.folder, "PULSE_RUNTIME_PATH": runtime,
                                 "PULSE_SERVER": "unix:" + socket, "XDG_RUNTIME_DIR": runtime})
        self.pulse = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             f"--load=module-native-protocol-unix socket={socket} auth-anonymous=1",
             "--load=module-null-sink sink_name=tavelin_test rate=44100 channels=2",
             "--load=module-always-sink"],
            env=self.environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop, self.pulse)
        deadline = time.monotonic() + START_SECONDS
        while subprocess.run(["pactl", "info"], env=self.environment, capture_output=True).returncode != 0:
            if time.monotonic() > deadline or self.pulse.poll() is not None:
                self.fail("the test's PulseAudio server did not start")
            time.sleep(0.2)
        subprocess.run(["pactl", "set-default-sink", "tavelin_test"], env=self.environment, check=True)

    def test_a_key_on_the_chart_plays_the_fit_to_its_end(self):
        recording = os.path.join(self.folder, "recording.wav")
        recorder = subprocess.Popen(
            ["parecord", "--device=tavelin_test.monitor", "--rate=44100", "--channels=2", "--format=s16le",
             "--file-format=wav", recording], env=self.environment)
        self.addCleanup(stop, recorder)
        environment = dict(self.environment)
        environment.update({"QT_QPA_PLATFORM": "xcb", "LANG": "C"})
        program = subprocess.Popen([PROGRAM], env=environment)
        self.addCleanup(stop, program)
        window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(program.pid)).split()[0]
        xdotool("windowfocus", "--sync", window)
        # Past the information screen, the curve on (10,000 K at zoom 419),
        # then backwards to the chart, which closes the Tab cycle.
        xdotool("key", "--delay", "150", "Return", "space", "shift+Tab", "shift+Tab", "shift+Tab")
        time.sleep(1.0)
        xdotool("key", "t")
        time.sleep(FIT_SECONDS + 1.5)
        stop(recorder)
        stop(program)
        if os.environ.get("TAVELIN_SOUND_KEEP"):
            shutil.copy(recording, os.environ["TAVELIN_SOUND_KEEP"])

        begin, end = sounding_stretch(recording)
        # The whole sweep, its last tenth of a second included.
        self.assertGreater(end - begin, FIT_SECONDS - 0.05, f"sound from {begin:.3f} to {end:.3f} s")
        self.assertLess(end - begin, FIT_SECONDS + 0.1, f"sound from {begin:.3f} to {end:.3f} s")
        heard = self.measure(recording, begin)
        # A 10,000 K curve at zoom 419 lies far too flat on the slope: far
        # below the data at 140 nm, far above them at 190 nm. The voice
        # starts an octave above the reference and ends an octave below.
        self.assertGreaterEqual(heard["start"], 10.0, heard)
        self.assertLessEqual(heard["end"], -10.0, heard)
        self.check_pan(heard)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
