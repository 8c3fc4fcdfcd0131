"""The built program as a screen reader sees it, through AT-SPI.

Run inside a session bus of its own and an X server:
    dbus-run-session -- /usr/bin/python3 tst_screenreader.py PROGRAM [unittest options]

The test says on that bus that a screen reader runs, as one does when it
starts, then starts the program, finds it among the accessible applications
by its process and reads its controls, their states and values, and the
chart's description, while keys move the curve. Every wait has a deadline;
a failing check prints what AT-SPI showed.
"""

import os
import subprocess
import sys
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

PROGRAM = None

NBSP = "\u00a0"

# What a screen reader hears when a slider moves (Qt's bridge sends the
# property change; the other is AT-SPI's own name for it) and when the chart's
# description changes.
VALUE_EVENTS = ("object:value-changed", "object:property-change:accessible-value")
DESCRIPTION_EVENT = "object:property-change:accessible-description"
# What a screen reader speaks of a notification: that it appears.
SHOWING_EVENT = "object:state-changed:showing"

# Deadlines in seconds, generous for the sanitizer build on a busy machine.
START_SECONDS = 30
CHANGE_SECONDS = 10
END_SECONDS = 20


def setUpModule():
    # Debian's pyatspi calls functions that its libatspi calls deprecated;
    # that is theirs to settle. Set here, as unittest sets its own filters
    # before it runs the tests.
    warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\.")


def pump_events():
    """Dispatches what has arrived from the buses: AT-SPI's events come
    through GLib's main context, which nothing else runs here."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(condition, seconds, describe):
    """Returns condition()'s first true result; fails with describe() when
    the deadline passes."""
    deadline = time.monotonic() + seconds
    while True:
        pump_events()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(describe())
        time.sleep(0.05)


def announce_screen_reader():
    """Tells the session what a screen reader tells it when it starts, so
    that the program turns its accessibility bridge on as on a desktop."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def children(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def has_state(accessible, state):
    return accessible.getState().contains(state)


def heard(role, name):
    """A control as a screen reader announces it: "push button 'Info'"."""
    return f"{Atspi.role_get_name(role)} {name!r}"


def line(accessible):
    """One object with its role, name, states, value and description."""
    try:
        states = sorted(pyatspi.stateToString(state) for state in accessible.getState().getStates())
        text = f"{heard(accessible.getRole(), accessible.name)} [{', '.join(states)}]"
        if "Value" in pyatspi.listInterfaces(accessible):
            text += f" value {accessible.queryValue().currentValue:g}"
        if accessible.description:
            text += f" description {accessible.description!r}"
        return text
    except GLib.Error as error:
        return f"(unreadable: {error.message})"


def tree(accessible, depth=0):
    lines = ["  " * depth + line(accessible)]
    for child in children(accessible):
        lines += tree(child, depth + 1)
    return lines


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=START_SECONDS)
    if result.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


class ScreenReaderView:
    """The checks, for the language that a subclass gives."""

    environment = {}
    # Role and name of every control that takes the focus, in the window's
    # order, by the control's name in the program.
    controls = {}
    chart_name = ""
    page_heading = ""
    # What the chart's description says of the curve: nothing while it is
    # off, and its temperature, maximum and zoom by temperature.
    no_curve_sentence = ""
    curve_sentences = {}
    # The chart's read-out at 150.0 nm of the 10,000 K curve at zoom 419.
    read_out = ""

    @classmethod
    def setUpClass(cls):
        # Registered before the program starts, which sends only the events
        # that someone listens to.
        cls.events = []
        pyatspi.Registry.registerEventListener(cls.events.append, *VALUE_EVENTS, DESCRIPTION_EVENT, SHOWING_EVENT)

    @classmethod
    def tearDownClass(cls):
        pyatspi.Registry.deregisterEventListener(cls.events.append, *VALUE_EVENTS, DESCRIPTION_EVENT, SHOWING_EVENT)

    def setUp(self):
        # The language from the environment alone, and the accessibility
        # bridge on only because the bus says that a screen reader runs.
        environment = dict(os.environ)
        for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            environment.pop(variable, None)
        environment["QT_QPA_PLATFORM"] = "xcb"
        environment.update(self.environment)
        self.program = subprocess.Popen([PROGRAM], env=environment)
        self.addCleanup(self.stop_program)
        self.application = wait_for(self.find_application, START_SECONDS,
                                    lambda: f"no accessible application of process {self.program.pid}")
        # Every value read from the program itself, not from libatspi's
        # cache, which only the program's events keep up to date.
        self.application.set_cache_mask(Atspi.Cache.NONE)
        self.wait_for_control(*self.controls["Button3"], pyatspi.STATE_SHOWING)
        # Keys reach the window that has the X input focus; there is no
        # window manager to give it one.
        window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(self.program.pid)).split()[0]
        xdotool("windowfocus", "--sync", window)

    def stop_program(self):
        if self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(END_SECONDS)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()

    def find_application(self):
        if self.program.poll() is not None:
            raise AssertionError(f"the program ended with {self.program.returncode} before it showed a window")
        for application in children(pyatspi.Registry.getDesktop(0)):
            try:
                if application.get_process_id() == self.program.pid and application.childCount > 0:
                    return application
            except GLib.Error:
                pass  # an application that has just ended
        return None

    def found(self):
        return "AT-SPI shows:\n" + "\n".join(tree(self.application))

    def control(self, role, name):
        for accessible in descendants(self.application):
            if accessible.getRole() == role and accessible.name == name:
                return accessible
        raise AssertionError(f"no {heard(role, name)}. " + self.found())

    def wait_for_control(self, role, name, state):
        def showing():
            for accessible in descendants(self.application):
                if accessible.getRole() == role and accessible.name == name and has_state(accessible, state):
                    return accessible
            return None

        return wait_for(showing, START_SECONDS, lambda: f"no {heard(role, name)} {state}. " + self.found())

    def focused(self):
        focused = [a for a in descendants(self.application) if has_state(a, pyatspi.STATE_FOCUSED)]
        return [(a.getRole(), a.name) for a in focused]

    def wait_for_focus(self, role, name):
        wait_for(lambda: self.focused() == [(role, name)], CHANGE_SECONDS,
                 lambda: f"the focus is on {', '.join(heard(*f) for f in self.focused()) or 'nothing'}, "
                         f"not on {heard(role, name)}. " + self.found())

    def keys(self, *names):
        xdotool("key", "--delay", "30", *names)

    def chart(self):
        return self.control(pyatspi.ROLE_CHART, self.chart_name)

    def show_program(self):
        """Presses the information screen's button as a screen reader does,
        through its action, then switches the curve on with Space."""
        button = self.control(*self.controls["Button3"])
        action = button.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        self.assertIn("Press", names, f"the actions of {button.name!r}")
        action.doAction(names.index("Press"))
        switch = self.controls["CheckBox1"]
        self.wait_for_focus(*switch)
        self.keys("space")
        wait_for(lambda: has_state(self.control(*switch), pyatspi.STATE_CHECKED), CHANGE_SECONDS,
                 lambda: "the curve switch is not checked after Space. " + self.found())

    def test_start_puts_the_focus_on_the_information_screen_only(self):
        self.wait_for_focus(*self.controls["Button3"])

        shown = {self.controls["Image2"], self.controls["Button3"]}
        for role, name in set(self.controls.values()) - shown:
            states = self.control(role, name).getState()
            for state in (pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_FOCUSED):
                self.assertFalse(states.contains(state),
                                 f"{heard(role, name)} is {state} under the information screen. " + self.found())

        # Tab and Shift+Tab go round the page and its button only.
        for key, control in (("Tab", "Image2"), ("Tab", "Button3"), ("shift+Tab", "Image2"),
                             ("shift+Tab", "Button3")):
            self.keys(key)
            self.wait_for_focus(*self.controls[control])

    def test_every_control_that_takes_the_focus_has_its_role_and_name(self):
        found = [heard(a.getRole(), a.name) for a in descendants(self.application)
                 if has_state(a, pyatspi.STATE_FOCUSABLE)]
        self.assertEqual(found, [heard(*control) for control in self.controls.values()], self.found())

        # The chart takes the focus for its read-out by the keys; it has a
        # name and says what it shows, first that the curve is off at start.
        chart = self.chart()
        self.assertTrue(has_state(chart, pyatspi.STATE_FOCUSABLE), line(chart))
        self.assertTrue(chart.description.startswith(self.no_curve_sentence + " "), line(chart))
        page = self.control(*self.controls["Image2"])
        self.assertTrue(has_state(page, pyatspi.STATE_READ_ONLY), line(page))
        self.assertEqual([heard(a.getRole(), a.name) for a in children(page)],
                         [heard(pyatspi.ROLE_HEADING, self.page_heading)])

    def test_sliders_report_kelvin_and_zoom(self):
        value = self.control(*self.controls["ScrollBar1"]).queryValue()
        self.assertEqual((value.minimumValue, value.currentValue, value.maximumValue, value.minimumIncrement),
                         (10000, 10000, 40000, 10))
        zoom = self.control(*self.controls["ScrollBar3"]).queryValue()
        self.assertEqual((zoom.minimumValue, zoom.currentValue, zoom.maximumValue), (0, 419, 1200))

    def test_keys_move_the_curve_and_the_chart_says_so(self):
        self.show_program()
        self.assertIn(self.curve_sentences[10000], self.chart().description)

        # The focus order from the curve switch to the temperature slider.
        for control in ("ScrollBar3", "Edit1", "ScrollBar1"):
            self.keys("Tab")
            self.wait_for_focus(*self.controls[control])

        slider = self.control(*self.controls["ScrollBar1"])
        chart = self.chart()
        for key, kelvin in (("Right", 10010), ("End", 40000), ("Left", 39990), ("Home", 10000)):
            with self.subTest(key=key):
                del self.events[:]
                self.keys(key)
                wait_for(lambda: slider.queryValue().currentValue == kelvin, CHANGE_SECONDS,
                         lambda: f"after {key} the temperature slider reports {slider.queryValue().currentValue:g}, "
                                 f"not {kelvin}. " + self.found())
                wait_for(lambda: self.curve_sentences[kelvin] in chart.description, CHANGE_SECONDS,
                         lambda: f"after {key} the chart says {chart.description!r}, "
                                 f"not {self.curve_sentences[kelvin]!r}")

                def told(source, types):
                    return any(event.source == source and event.type in types for event in self.events)

                wait_for(lambda: told(slider, VALUE_EVENTS) and told(chart, {DESCRIPTION_EVENT}), CHANGE_SECONDS,
                         lambda: f"after {key} only these events arrived: "
                                 + ", ".join(f"{event.type} from {line(event.source)}" for event in self.events))

        # The chart closes the Tab cycle; Right reads it out at 150.0 nm, as
        # a notification that appears.
        self.keys("Tab")
        self.wait_for_focus(pyatspi.ROLE_CHART, self.chart_name)
        del self.events[:]
        self.keys("Right")

        def read_out():
            for event in self.events:
                if event.type == SHOWING_EVENT and event.detail1 == 1:
                    try:
                        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                            return event.source.name
                    except GLib.Error:
                        pass  # replaced by the next one already
            return None

        wait_for(read_out, CHANGE_SECONDS, lambda: "after Right no notification appeared; these events arrived: "
                 + ", ".join(f"{event.type} from {line(event.source)}" for event in self.events))
        self.assertEqual(read_out(), self.read_out)

        # Ends as a user ends it, so that the sanitizers see the program's
        # end with its accessibility at work.
        self.keys("ctrl+q")
        try:
            self.assertEqual(self.program.wait(END_SECONDS), 0)
        except subprocess.TimeoutExpired:
            self.fail("the program did not end after Ctrl+Q")


class German(ScreenReaderView, unittest.TestCase):
    environment = {"LANG": "C"}
    controls = {
        "PaintBox1": (pyatspi.ROLE_CHART, "UV-Spektrum von Tavelin"),
        "Button1": (pyatspi.ROLE_PUSH_BUTTON, "Info"),
        "Button2": (pyatspi.ROLE_PUSH_BUTTON, "Ende"),
        "CheckBox1": (pyatspi.ROLE_CHECK_BOX, "Planck´sche Strahlungskurve"),
        "ScrollBar3": (pyatspi.ROLE_SLIDER, "y-Achsen-Zoom"),
        "Edit1": (pyatspi.ROLE_TEXT, "Temperatur (Kelvin)"),
        "ScrollBar1": (pyatspi.ROLE_SLIDER, "Temperatur (Kelvin)"),
        "Image2": (pyatspi.ROLE_TEXT, "Informationen zum Spektrum"),
        "Button3": (pyatspi.ROLE_PUSH_BUTTON, "zum Programm"),
    }
    chart_name = "UV-Spektrum von Tavelin"
    page_heading = "Das UV-Spektrum von Tavelin und die Planck’sche Strahlungskurve"
    no_curve_sentence = "Keine Planck-Kurve."
    curve_sentences = {
        10000: f"Planck-Kurve 10{NBSP}000{NBSP}K, Maximum bei 290,1 nm (rechts außerhalb des Diagramms), Zoom 419.",
        10010: f"Planck-Kurve 10{NBSP}010{NBSP}K, Maximum bei 289,8 nm (rechts außerhalb des Diagramms), Zoom 419.",
        39990: f"Planck-Kurve 39{NBSP}990{NBSP}K, Maximum bei 72,5 nm (links außerhalb des Diagramms), Zoom 419.",
        40000: f"Planck-Kurve 40{NBSP}000{NBSP}K, Maximum bei 72,5 nm (links außerhalb des Diagramms), Zoom 419.",
    }
    read_out = "λ = 150,0 nm: Spektrum 242,3, Kurve 108,7, Abweichung +133,6"


class English(ScreenReaderView, unittest.TestCase):
    environment = {"LANG": "en_US.UTF-8"}
    controls = {
        "PaintBox1": (pyatspi.ROLE_CHART, "UV spectrum of Tavelin"),
        "Button1": (pyatspi.ROLE_PUSH_BUTTON, "Info"),
        "Button2": (pyatspi.ROLE_PUSH_BUTTON, "Quit"),
        "CheckBox1": (pyatspi.ROLE_CHECK_BOX, "Planck's radiation curve"),
        "ScrollBar3": (pyatspi.ROLE_SLIDER, "y-axis zoom"),
        "Edit1": (pyatspi.ROLE_TEXT, "Temperature (K)"),
        "ScrollBar1": (pyatspi.ROLE_SLIDER, "Temperature (K)"),
        "Image2": (pyatspi.ROLE_TEXT, "Information on the spectrum"),
        "Button3": (pyatspi.ROLE_PUSH_BUTTON, "Go to the Program"),
    }
    chart_name = "UV spectrum of Tavelin"
    page_heading = "The UV spectrum of Tavelin and Planck’s radiation curve"
    no_curve_sentence = "No Planck curve."
    curve_sentences = {
        10000: f"Planck curve 10,000{NBSP}K, maximum at 290.1 nm (right of the chart), zoom 419.",
        10010: f"Planck curve 10,010{NBSP}K, maximum at 289.8 nm (right of the chart), zoom 419.",
        39990: f"Planck curve 39,990{NBSP}K, maximum at 72.5 nm (left of the chart), zoom 419.",
        40000: f"Planck curve 40,000{NBSP}K, maximum at 72.5 nm (left of the chart), zoom 419.",
    }
    read_out = "λ = 150.0 nm: spectrum 242.3, curve 108.7, difference +133.6"


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM [unittest options]")
    PROGRAM = sys.argv.pop(1)
    # Bounds every call to the program, which answers on the same thread
    # that draws.
    Atspi.set_timeout(10000, START_SECONDS * 1000)
    announce_screen_reader()
    unittest.main(verbosity=2)
