"""What the screen reader Orca says while a student works the program.

Run in an X server, inside a session bus of its own:
    dbus-run-session -- /usr/bin/python3 tst_orca.py PROGRAM [unittest options]

For each language the test starts a window manager (openbox) and Debian's orca with settings of its own (in a
private home: speech on through speech-dispatcher, whose only output module
runs `true` and so speaks nowhere; roles and states spoken), then the program,
presses keys with xdotool and reads what Orca says from the "SPEECH OUTPUT"
lines of its debug log. The keys come at the pace of a student who listens:
a step lasts at least as long as a voice of CHARACTERS_PER_SECOND takes to
say what Orca said in it up to the last of the row's words (a student who
has heard what was needed presses on, cutting the rest off), and until the
speech has been quiet for a moment, so that a notification that comes late,
after the keys rest, belongs to its step as it would for a listener. Orca writes that log through a pseudo-terminal, which
makes it write each line at once instead of when it ends; every line is given
to the step during which it came. A step waits for its words with a deadline
and then for the speech to settle, so that a slow machine only makes it
slower. A failing step prints everything that Orca said.
"""

import json
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty
import unittest

PROGRAM = None

# Deadlines in seconds, generous for a busy machine with two cores.
START_SECONDS = 60
STEP_SECONDS = 20
END_SECONDS = 20
# How long the speech must have been quiet before a step counts as ended:
# longer than the program's rest before it speaks the fit.
QUIET_SECONDS = 1.0
# The pace of a real voice.
CHARACTERS_PER_SECOND = 15

# The spoken text, then Orca's voice settings: "SPEECH OUTPUT: 'Info push
# button.'{'established': False, ...}" or "... 'A' voice=uppercase{...}".
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{")

# Orca's own words (roles and states) come from its locale, which is C.UTF-8
# here on every machine; the program's words are in the language under test.
ORCA_ENVIRONMENT = {"LANG": "C.UTF-8", "LANGUAGE": "", "LC_ALL": ""}

SPEECH_DISPATCHER = """\
AddModule "nowhere" "sd_generic" "nowhere.conf"
DefaultModule nowhere
LanguageDefaultModule "de" "nowhere"
LanguageDefaultModule "en" "nowhere"
LogDir "{logs}"
"""

# A generic module whose speech command does nothing.
NOWHERE_MODULE = """\
GenericExecuteSynth "true"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "de" "MALE1" "de"
"""

ORCA_SETTINGS = {
    "general": {
        "firstStart": False,
        "enableSpeech": True,
        "speechServerFactory": "speechdispatcherfactory",
        "speechVerbosityLevel": 1,  # verbose: roles and states are spoken
        "onlySpeakDisplayedText": False,
        "enableTutorialMessages": False,
        "enableKeyEcho": False,
        "enableEchoByCharacter": False,
        "enableEchoByWord": False,
        "presentToolTips": False,
    },
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
}


class SpeechLog:
    """Orca's debug log, read line by line as Orca writes it into the
    pseudo-terminal whose other end is passed as the log file."""

    def __init__(self):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        self._slave = slave
        self.lines = []  # (monotonic time, what was spoken)
        # The whole log, for a look by hand.
        keep = os.environ.get("TAVELIN_ORCA_LOG")
        self.copy = open(keep, "ab") if keep else None
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            if self.copy:
                self.copy.write(chunk)
            *complete, pending = pending.split(b"\n")
            now = time.monotonic()
            for raw in complete:
                match = SPEECH.search(raw.decode("utf-8", "replace"))
                if match:
                    with self._lock:
                        self.lines.append((now, match.group(1)))

    def since(self, start, end=float("inf")):
        with self._lock:
            return [text for when, text in self.lines if start <= when < end]

    def first_time(self, start):
        with self._lock:
            return next((when for when, _ in self.lines if when >= start), start)

    def last_time(self):
        with self._lock:
            return self.lines[-1][0] if self.lines else 0.0

    def close(self):
        os.close(self._slave)


def listening_seconds(spoken):
    """How long a voice takes to say the utterances."""
    return sum(len(text) for text in spoken) / CHARACTERS_PER_SECOND


def key_presses(keys):
    """The keys a student presses for a row's keys: each name once."""
    return len(keys.split())


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=STEP_SECONDS)
    if result.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(END_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class OrcaSpeech:
    """The table for the language that a subclass gives."""

    environment = {}
    # (keys pressed, words heard), from STEPS.
    steps = []
    # Whether the student listens to all that is said before the next key,
    # not only up to the row's words.
    listens_whole = False

    def setUp(self):
        # Orca refuses to start beside another Orca of the same user, such as
        # the one a developer's desktop runs; that one is left alone.
        other = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
        if other.stdout.strip():
            self.skipTest(f"another Orca runs for this user (process {other.stdout.split()[0]})")
        self.home = tempfile.mkdtemp(prefix="tavelin-orca-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.environment_ = self.private_environment()
        # A window manager, as on a desktop: it gives the focus back to the
        # window when a dialog closes, without which the window's shortcuts
        # stay dead.
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.environment_, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop, self.window_manager)
        self.log = SpeechLog()
        self.addCleanup(self.log.close)
        self.orca = subprocess.Popen(
            ["orca", "--user-prefs", self.prefs, "--debug-file", self.log.path],
            env={**self.environment_, **ORCA_ENVIRONMENT}, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop, self.orca)
        # Orca speaks its own start; once it has, it listens to the
        # applications.
        self.wait_for_speech(0.0, START_SECONDS, "Orca did not start speaking")

        program_environment = dict(self.environment_)
        for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            program_environment.pop(variable, None)
        program_environment["QT_QPA_PLATFORM"] = "xcb"
        program_environment.update(self.environment)
        self.start = time.monotonic()
        self.program = subprocess.Popen([PROGRAM], env=program_environment)
        self.addCleanup(stop, self.program)
        window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.program.pid)).split()[0]
        # Keys reach the window with the X input focus, which the window
        # manager may not have given yet.
        xdotool("windowactivate", "--sync", window)

    def private_environment(self):
        """A home of the test's own, so that neither Orca nor
        speech-dispatcher reads the user's settings."""
        config = os.path.join(self.home, "config")
        runtime = os.path.join(self.home, "runtime")
        self.prefs = os.path.join(self.home, "orca")
        speechd = os.path.join(config, "speech-dispatcher")
        for folder in (os.path.join(speechd, "modules"), runtime, self.prefs, os.path.join(self.home, "logs")):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as file:
            file.write(SPEECH_DISPATCHER.format(logs=os.path.join(self.home, "logs")))
        with open(os.path.join(speechd, "modules", "nowhere.conf"), "w") as file:
            file.write(NOWHERE_MODULE)
        with open(os.path.join(self.prefs, "user-settings.conf"), "w") as file:
            json.dump(ORCA_SETTINGS, file, indent=4)
        environment = dict(os.environ)
        environment.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": config,
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": runtime,
        })
        return environment

    def wait_for_speech(self, after, seconds, message):
        deadline = time.monotonic() + seconds
        while not [t for t in self.log.lines if t[0] >= after]:
            if self.orca.poll() is not None:
                self.fail(f"{message}: Orca ended with {self.orca.returncode}")
            if time.monotonic() > deadline:
                self.fail(message)
            time.sleep(0.1)

    @staticmethod
    def missing(spoken, words):
        """The words of a row that were not heard, and those marked with "!"
        that were."""
        text = " ".join(spoken)
        return [word for word in words if (word[1:] in text if word.startswith("!") else word not in text)]

    def heard(self, start, words):
        return not self.missing(self.log.since(start), words)

    def run_step(self, keys, words):
        # What the window says as it appears may come before the window
        # has been found and activated.
        start = time.monotonic() if keys else self.start
        if keys:
            xdotool("key", "--delay", "100", *keys.split())
        deadline = start + (START_SECONDS if not keys else STEP_SECONDS)
        while not self.heard(start, words) and time.monotonic() < deadline:
            if self.program.poll() is not None:
                break
            time.sleep(0.1)
        # Whatever else these keys make Orca say belongs to this step, and a
        # listener waits until it has been said.
        while time.monotonic() - max(self.log.last_time(), start) < QUIET_SECONDS:
            time.sleep(0.1)
        spoken = self.log.since(start)
        if spoken:
            first = self.log.first_time(start)
            seconds = listening_seconds(spoken) if self.listens_whole else self.listened_seconds(spoken, words)
            time.sleep(max(0.0, first + seconds - time.monotonic()))
        return start

    @staticmethod
    def listened_seconds(spoken, words):
        """How long a student listens before the next key: until the voice
        has said the last of the row's words, as a student who has heard what
        was needed presses on and so cuts the rest off."""
        text = " ".join(spoken)
        ends = [text.find(word) + len(word) for word in words if not word.startswith("!") and word in text]
        return max(ends, default=0) / CHARACTERS_PER_SECOND

    def test_what_orca_says(self):
        starts = []
        for keys, words in self.steps:
            starts.append(self.run_step(keys, words))
        ends = starts[1:] + [float("inf")]
        report = []
        failures = []
        for (keys, words), start, end in zip(self.steps, starts, ends):
            spoken = self.log.since(start, end)
            report.append(f"{keys or '(window appears)'}: {spoken}")
            missing = self.missing(spoken, words)
            if missing:
                failures.append(f"after {keys or 'the start'} Orca did not say (or said, with \"!\") {missing}")
        if os.environ.get("TAVELIN_ORCA_REPORT"):
            spoken = [text for start, end in zip(starts, ends) for text in self.log.since(start, end)]
            report.append(f"{sum(key_presses(keys) for keys, _ in self.steps)} key presses, "
                          f"{listening_seconds(spoken) / 60:.1f} minutes of listening")
            print("\n".join(report), file=sys.stderr)
        self.assertFalse(failures, "\n".join(failures) + "\nOrca said, key by key:\n" + "\n".join(report))


# What a student hears, key by key, in German and in English: (keys pressed,
# German words, English words). Each word must be among what Orca says after
# these keys and before the next ones; one that starts with "!" must not be.
# The first row's keys are none: what Orca says when the window appears.
# Orca's own words (roles, states) are English (see ORCA_ENVIRONMENT); the
# shortcuts are spoken as the program's menu shows them.
STEPS = [
    ("", ["zum Programm", "push button"], ["Go to the Program", "push button"]),
    # The page's description tells how to hear the chart: the page itself is
    # full.
    ("Tab", ["Informationen zum Spektrum", "read only text", "Das UV-Spektrum von Tavelin und die Planck’sche",
             "Das Diagramm zum Hören", "im Rauschen"],
     ["Information on the spectrum", "read only text", "The UV spectrum of Tavelin and Planck’s radiation curve",
      "The chart by ear", "within the noise"]),
    ("Tab", ["zum Programm", "push button"], ["Go to the Program", "push button"]),
    ("Return", ["Planck´sche Strahlungskurve", "check box", "not checked"],
     ["Planck's radiation curve", "check box", "not checked"]),
    ("space", ["checked", "!not checked"], ["checked", "!not checked"]),
    ("Tab", ["y-Achsen-Zoom", "slider", "419"], ["y-axis zoom", "slider", "419"]),
    ("Tab", ["Temperatur (Kelvin)", "text", "10000"], ["Temperature (K)", "text", "10000"]),
    ("Tab", ["Temperatur (Kelvin)", "slider", "10000"], ["Temperature (K)", "slider", "10000"]),
    ("Right", ["10010"], ["10010"]),
    ("shift+Tab a b c Return", ["„abc“ ist keine ganze Zahl. Bitte eine Temperatur zwischen 10\u00a0000 und "
                                "40\u00a0000 K eingeben.", "!notification"],
     ["“abc” is not a whole number. Please enter a temperature between 10,000 and 40,000 K.", "!notification"]),
    ("shift+Tab shift+Tab", ["Planck´sche Strahlungskurve", "check box", "checked", "!not checked"],
     ["Planck's radiation curve", "check box", "checked", "!not checked"]),
    # A menu is said as one, on its entry, after Orca's words for the window.
    ("shift+F10", ["Wellenlänge am Mauszeiger", "check box", "not checked", "Strg+1",
                   "Menü Diagramm: Wellenlänge am Mauszeiger, aus, Strg+1"],
     ["Wavelength at Pointer", "check box", "not checked", "Ctrl+1",
      "Menu Chart: Wavelength at Pointer, off, Ctrl+1"]),
    ("Down", ["Wien-Maximum markieren", "check box", "not checked", "Strg+2"],
     ["Mark Wien Maximum", "check box", "not checked", "Ctrl+2"]),
    ("Return", ["Planck´sche Strahlungskurve", "check box"], ["Planck's radiation curve", "check box"]),
    ("shift+F10", ["Wellenlänge am Mauszeiger", "not checked"], ["Wavelength at Pointer", "not checked"]),
    ("Down", ["Wien-Maximum markieren", "check box", "checked", "!not checked", "Strg+2"],
     ["Mark Wien Maximum", "check box", "checked", "!not checked", "Ctrl+2"]),
    ("Down", ["Lyman-Linien markieren", "check box", "not checked", "Strg+3"],
     ["Mark Lyman Lines", "check box", "not checked", "Ctrl+3"]),
    # The chart closes the Tab cycle: backwards from the first button it is
    # next. It says what it shows, the curve and how the curve fits the data:
    # a 10,010 K curve lies too low and far too flat on the slope. The arrow
    # keys read the spectrum and the curve out, in pixels above the zero line
    # (Tavelin's bin at 150.0 to 150.2 nm holds 242.3).
    ("Escape shift+Tab shift+Tab shift+Tab",
     ["UV-Spektrum von Tavelin", "chart", "Planck-Kurve 10\u00a0010\u00a0K", "Zoom 419",
      "Anpassung 140", "190 nm: Kurve", "zu tief", "fällt", "zu flach ab", "Güte"],
     ["UV spectrum of Tavelin", "chart", "Planck curve 10,010\u00a0K", "zoom 419", "Fit 140", "190 nm: curve",
      "too low", "falls", "too gently", "quality"]),
    ("Right", ["λ = 150,0 nm: Spektrum 242,3, Kurve 109,2, Abweichung +133,1"],
     ["λ = 150.0 nm: spectrum 242.3, curve 109.2, difference +133.1"]),
    ("shift+Right", ["λ = 150,1 nm: Spektrum 242,3, Kurve 109,5, Abweichung +132,8"],
     ["λ = 150.1 nm: spectrum 242.3, curve 109.5, difference +132.8"]),
    ("Home", ["λ = 89,4 nm: keine Messung, Kurve 2,2"], ["λ = 89.4 nm: no measurement, curve 2.2"]),
    ("ctrl+e", ["Ergebnis prüfen", "dialog", "Farbtemperatur T:", "spin button"],
     ["Check Result", "dialog", "Color temperature T:", "spin button"]),
    ("Return", ["Nicht verträglich: Die Temperatur des Modellsterns liegt weit außerhalb", "label"],
     ["Not consistent: the model star's temperature lies far outside", "label"]),
    ("Tab", ["Prüfen", "push button"], ["Check", "push button"]),
    ("Tab", ["Schließen", "push button"], ["Close", "push button"]),
    ("Tab", ["Farbtemperatur T:", "spin button"], ["Color temperature T:", "spin button"]),
    ("Tab", ["Unsicherheit ΔT:", "spin button"], ["Uncertainty ΔT:", "spin button"]),
    ("Tab", ["Nicht verträglich:", "label"], ["Not consistent:", "label"]),
    # Back on the chart, whose description starts with the curve and its fit.
    ("Escape", ["UV-Spektrum von Tavelin", "chart", "Planck-Kurve 10\u00a0010\u00a0K"],
     ["UV spectrum of Tavelin", "chart", "Planck curve 10,010\u00a0K"]),
    ("h", ["Tasten am Diagramm", "F5 sagt die Anpassung"], ["Keys on the chart", "F5 says the fit"]),
    # Every action answers, the focus staying where it is.
    ("ctrl+f", ["Kurve festgehalten: 10\u00a0010\u00a0K bei Zoom 419.", "!notification"],
     ["Curve pinned: 10,010\u00a0K at zoom 419.", "!notification"]),
    ("F5", ["10\u00a0010\u00a0K, Zoom 419.", "zu tief", "Zoom erhöhen, wärmer."],
     ["10,010\u00a0K, zoom 419.", "too low", "Raise the zoom, warmer."]),
    ("ctrl+2", ["Wien-Maximum markieren: aus"], ["Mark Wien Maximum: off"]),
    ("ctrl+shift+f", ["Festgehaltene Kurven entfernt."], ["Pinned curves removed."]),
    # The zoom typed on its bar; the fit follows once the keys rest.
    ("Tab Tab Tab Tab", ["y-Achsen-Zoom", "slider", "419"], ["y-axis zoom", "slider", "419"]),
    ("3 1 9 Return", ["319", "10\u00a0010\u00a0K, Zoom 319. Anpassung 140"],
     ["319", "10,010\u00a0K, zoom 319. Fit 140"]),
    # Read whole, not one character short ("1001").
    ("Tab", ["Temperatur (Kelvin) text.", "10010 selected", "!1001 selected"],
     ["Temperature (K) text.", "10010 selected", "!1001 selected"]),
    ("2 6 0 0 0 Return", ["26\u00a0000\u00a0K, Zoom 319. Anpassung 140", "zu hoch", "Zoom senken"],
     ["26,000\u00a0K, zoom 319. Fit 140", "too high", "Lower the zoom"]),
    ("Tab Right Right", ["26020", "26\u00a0020\u00a0K, Zoom 319."], ["26020", "26,020\u00a0K, zoom 319."]),
    ("ctrl+f", ["Kurve festgehalten: 26\u00a0020\u00a0K bei Zoom 319."],
     ["Curve pinned: 26,020\u00a0K at zoom 319."]),
    # The star pair as radio entries; the menu key opens the menu too.
    ("shift+F10", ["Menü Diagramm: Wellenlänge am Mauszeiger"], ["Menu Chart: Wavelength at Pointer"]),
    ("Up Up", ["Tavelin", "selected radio button", "!not selected"],
     ["Tavelin", "selected radio button", "!not selected"]),
    ("Escape", [], []),
    ("Menu", ["Menü Diagramm: Wellenlänge am Mauszeiger"], ["Menu Chart: Wavelength at Pointer"]),
    ("Escape", [], []),
    # The code box read whole as well.
    ("ctrl+o k 7 q f space 2 m x x Tab shift+Tab", ["k7qf 2mxx selected", "!2mx selected"],
     ["k7qf 2mxx selected", "!2mx selected"]),
    ("Escape", [], []),
    # The answer check with one pin: ΔT says why the button is out of reach.
    ("ctrl+e Tab", ["Unsicherheit ΔT:", "nicht verfügbar"], ["Uncertainty ΔT:", "not available"]),
    ("Escape ctrl+shift+f ctrl+f Left Left ctrl+f", ["Kurve festgehalten: 26\u00a0000\u00a0K bei Zoom 319."],
     ["Curve pinned: 26,000\u00a0K at zoom 319."]),
    ("ctrl+e Tab Tab space", ["Eingetragen: T 26\u00a0010\u00a0K, ΔT 10\u00a0K"],
     ["Filled in: T 26,010\u00a0K, ΔT 10\u00a0K"]),
    ("Escape", [], []),
    # F1 says where it went; a new star says its name.
    ("F1", ["Das UV-Spektrum von Tavelin und die Planck"], ["The UV spectrum of Tavelin and Planck"]),
    ("Escape ctrl+n", ["UV-Spektrum von Übungsstern"], ["UV spectrum of Practice Star"]),
]


class German(OrcaSpeech, unittest.TestCase):
    environment = {"LANG": "C"}
    steps = [(keys, german) for keys, german, _ in STEPS]


class English(OrcaSpeech, unittest.TestCase):
    environment = {"LANG": "en_US.UTF-8"}
    steps = [(keys, english) for keys, _, english in STEPS]


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM [unittest options]")
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
