"""The whole exercise by ear, as a blind student does it with Orca, measured.

Run by hand in an X server, inside a session bus of its own:
    dbus-run-session -- /usr/bin/python3 exercise.py PROGRAM [de|en]

From the curve switched on to the answer check's verdict: the temperature
typed, the zoom typed on its bar from what the fit says ("Kurve 49,6 % zu
hoch": the zoom divided by 1.496), the warmest and the coolest curve that the
fit still calls in the noise pinned, the answer check filled from them and
checked. Between keys the student listens to everything Orca says, at the pace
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
    "de": {"environment": {"LANG": "C"}, "high": "zu hoch", "low": "zu tief", "noise": "Im Rauschen",
           "verdict": "Verträglich"},
    "en": {"environment": {"LANG": "en_US.UTF-8"}, "high": "too high", "low": "too low", "noise": "In the noise",
           "verdict": "Consistent"},
}
LANGUAGE = "de"


class Exercise(tst_orca.OrcaSpeech, unittest.TestCase):
    steps = []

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
        """The zoom that puts the curve on the data, and whether it lies in the noise."""
        words = WORDS[LANGUAGE]
        match = re.search(r"(\d+)[.,](\d)\u00a0?% (%s|%s)" % (words["high"], words["low"]), spoken)
        offset = float(f"{match.group(1)}.{match.group(2)}") if match else 0.0
        if match and match.group(3) == words["low"]:
            offset = -offset
        return offset, words["noise"] in spoken

    def typed(self, number):
        return " ".join(str(number)) + " Return"

    def test_exercise(self):
        self.run_step("", ["push button"])
        self.run_step("Return", ["check box"])
        # From here on, counted.
        self.press("space", ["Zoom"])
        # The zoom bar, then the temperature box: 25 000 K, and the zoom fitted.
        self.press("Tab", ["slider"])
        offset, _ = self.fit(self.press("Tab " + self.typed(25000), ["Zoom"]))
        zoom = round(419 / (1 + offset / 100))
        self.fit(self.press("shift+Tab " + self.typed(zoom), ["Zoom"]))
        # The warmest and the coolest curve still in the noise, each pinned.
        for kelvin in (26000, 24000):
            spoken = self.press("Tab " + self.typed(kelvin), ["Zoom"])
            offset, in_noise = self.fit(spoken)
            zoom = round(zoom / (1 + offset / 100))
            offset, in_noise = self.fit(self.press("shift+Tab " + self.typed(zoom), ["Zoom"]))
            self.press("ctrl+f", ["Zoom"])
        self.press("ctrl+e", ["spin button"])
        self.press("Tab Tab space", ["T"])
        verdict = self.press("Return", [WORDS[LANGUAGE]["verdict"]])
        print("\n".join(self.report), file=sys.stderr)
        print(f"{self.keys} key presses, {tst_orca.listening_seconds(self.listened) / 60:.1f} minutes of listening",
              file=sys.stderr)
        self.assertIn(WORDS[LANGUAGE]["verdict"], verdict)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM [de|en]")
    tst_orca.PROGRAM = sys.argv.pop(1)
    if len(sys.argv) > 1 and sys.argv[1] in WORDS:
        LANGUAGE = sys.argv.pop(1)
    unittest.main(verbosity=2)
