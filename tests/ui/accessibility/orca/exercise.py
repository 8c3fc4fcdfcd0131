"""The whole exercise by ear, as a blind student does it with Orca, measured.

Run by hand in an X server, inside a session bus of its own:
    dbus-run-session -- /usr/bin/python3 exercise.py PROGRAM [de|en]

From the curve switched on to the answer check's verdict: the temperature
typed, the zoom typed on its bar from what the fit says ("Kurve 49,6 % zu
hoch": the zoom divided by 1.496), the warmest and the coolest curve that the
fit still calls in the noise found (a try 1,000 K from the first temperature,
then steps of 250 K back towards it, each with its height fitted) and pinned,
the answer check filled from them and checked. Between keys the student listens to everything Orca says, at the pace
of tst_orca (CHARACTERS_PER_SECOND). Prints each step, the key presses and the
minutes of listening, reckoned from the lengths of the spoken texts.
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tst_orca  # noqa: E402

WORDS = {
    "de": {"environment": {"LANG": "C"}, "fit": "Anpassung 140", "high": "zu hoch", "low": "zu tief",
           "noise": "Im Rauschen", "pinned": "Kurve festgehalten", "filled": "Eingetragen",
           "verdict": "Verträglich"},
    "en": {"environment": {"LANG": "en_US.UTF-8"}, "fit": "Fit 140", "high": "too high", "low": "too low",
           "noise": "In the noise", "pinned": "Curve pinned", "filled": "Filled in", "verdict": "Consistent"},
}
LANGUAGE = "de"
# Where the student starts, and how far from there the first try of each end
# of the range lies; each try that is not in the noise comes a step closer.
FIRST_KELVIN = 25000
FIRST_DISTANCE = 1000
STEP = 250


class Exercise(tst_orca.OrcaSpeech, unittest.TestCase):
    steps = []
    listens_whole = True

    def setUp(self):
        self.environment = WORDS[LANGUAGE]["environment"]
        super().setUp()
        self.keys = 0
        self.listened = []
        self.report = []

    def press(self, keys, words=()):
        start = self.run_step(keys, list(words))
        spoken = self.log.since(start)
        self.keys += tst_orca.key_presses(keys)
        self.listened += spoken
        self.report.append(f"{keys}: {spoken}")
        return " ".join(spoken)

    def fit(self, spoken):
        """How far the curve lies above the data in percent, and whether it
        lies in the noise, from the last fit spoken."""
        words = WORDS[LANGUAGE]
        spoken = spoken[spoken.rfind(words["fit"]):]
        match = re.search(r"(\d+)[.,](\d)\s?% (" + words["high"] + "|" + words["low"] + ")", spoken)
        offset = float(f"{match.group(1)}.{match.group(2)}") if match else 0.0
        if match and match.group(3) == words["low"]:
            offset = -offset
        return offset, words["noise"] in spoken

    @staticmethod
    def typed(number):
        return " ".join(str(number)) + " Return"

    def test_exercise(self):
        words = WORDS[LANGUAGE]
        self.run_step("", ["push button"])
        self.run_step("Return", ["check box"])
        # From here on, counted: the curve on, the focus to the temperature box
        # over the zoom bar, a first temperature, the zoom fitted on its bar.
        self.press("space", [words["fit"]])
        self.press("Tab Tab", ["text"])
        offset, _ = self.fit(self.press(self.typed(FIRST_KELVIN), [words["fit"]]))
        zoom = round(419 / (1 + offset / 100))
        self.fit(self.press("shift+Tab " + self.typed(zoom), [words["fit"]]))
        # The warmest and the coolest curve still in the noise, each with its
        # height fitted, then pinned.
        for direction in (1, -1):
            kelvin = FIRST_KELVIN + direction * FIRST_DISTANCE
            while True:
                offset, _ = self.fit(self.press("Tab " + self.typed(kelvin), [words["fit"]]))
                zoom = round(zoom / (1 + offset / 100))
                _, in_noise = self.fit(self.press("shift+Tab " + self.typed(zoom), [words["fit"]]))
                if in_noise or kelvin == FIRST_KELVIN:
                    break
                kelvin -= direction * STEP
            self.press("ctrl+f", [words["pinned"]])
        self.press("ctrl+e", ["spin button"])
        self.press("Tab Tab space", [words["filled"]])
        verdict = self.press("Return", [words["verdict"]])
        print("\n".join(self.report), file=sys.stderr)
        print(f"{self.keys} key presses, {tst_orca.listening_seconds(self.listened) / 60:.1f} minutes of listening",
              file=sys.stderr)
        self.assertIn(words["verdict"], verdict)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM [de|en]")
    tst_orca.PROGRAM = sys.argv.pop(1)
    if len(sys.argv) > 1 and sys.argv[1] in WORDS:
        LANGUAGE = sys.argv.pop(1)
    # The exercise alone, not the table it inherits, which is empty here.
    unittest.main(argv=[sys.argv[0], "Exercise.test_exercise", *sys.argv[1:]], verbosity=2)
