<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CharacterNames</name>
    <message>
        <source>%1 %2 (sieht aus wie %3)</source>
        <translation>%1 %2 (looks like %3)</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>ChartReadOut</name>
    <message>
        <source>Spektrum %1</source>
        <translation>spectrum %1</translation>
    </message>
    <message>
        <source>keine Messung</source>
        <translation>no measurement</translation>
    </message>
    <message>
        <source>Kurve %1</source>
        <translation>curve %1</translation>
    </message>
    <message>
        <source>keine Kurve</source>
        <translation>no curve</translation>
    </message>
    <message>
        <source>Abweichung %1</source>
        <translation>difference %1</translation>
    </message>
    <message>
        <source>Tasten am Diagramm: Links und Rechts lesen Spektrum und Kurve ab, in Schritten von 1 nm, mit Umschalt von 0,1 nm; Pos1 und Ende springen an die Enden. T spielt die Anpassung als Ton, S das Spektrum, Strg+Links und Strg+Rechts das Spektrum links und rechts der Ablesestelle; Plus und Minus ändern das Tempo; Escape beendet Ton und Ablesen. Überall: F5 sagt die Anpassung, Strg+F hält die Kurve fest, Strg+Umschalt+F entfernt die festgehaltenen, Strg+E prüft das Ergebnis, Umschalt+F10 öffnet das Menü. Auf dem Zoom-Regler setzt eine getippte Zahl mit Eingabe den Zoom.</source>
        <translation>Keys on the chart: Left and Right read the spectrum and the curve, in steps of 1 nm, with Shift of 0.1 nm; Home and End go to the ends. T plays the fit as sound, S the spectrum, Ctrl+Left and Ctrl+Right the spectrum left and right of the read-out; Plus and Minus change the speed; Escape ends the sound and the reading. Anywhere: F5 says the fit, Ctrl+F pins the curve, Ctrl+Shift+F removes the pinned ones, Ctrl+E checks the result, Shift+F10 opens the menu. On the zoom bar a number typed and Enter sets the zoom.</translation>
    </message>
</context>
<context>
    <name>ChartSounds</name>
    <message>
        <source>Anpassung anhören</source>
        <translation>Listen to Fit</translation>
    </message>
    <message>
        <source>Spektrum anhören</source>
        <translation>Listen to Spectrum</translation>
    </message>
    <message>
        <source>Die Kurve liegt nirgends über den Daten der Flanke.</source>
        <translation>The slope has no data the curve could be compared with.</translation>
    </message>
    <message>
        <source>Der Ton konnte nicht als „%1“ gespeichert werden. %2</source>
        <translation>The sound could not be saved as “%1”. %2</translation>
    </message>
    <message>
        <source>Ohne Planck-Kurve gibt es keine Anpassung zu hören: erst die Kurve einschalten.</source>
        <translation>Without the Planck curve there is no fit to hear: switch the curve on first.</translation>
    </message>
    <message>
        <source>Tempo %1: die Anpassung in %2 s</source>
        <translation>Speed %1: the fit in %2 s</translation>
    </message>
    <message>
        <source>Keine Tonausgabe gefunden; die Töne bleiben stumm.</source>
        <translation>No sound output found; the sounds stay silent.</translation>
    </message>
</context>
<context>
    <name>ChartTexts</name>
    <message>
        <source>Seriengrenze</source>
        <translation>series limit</translation>
    </message>
    <message>
        <source>λ = %1 nm</source>
        <translation>λ = %1 nm</translation>
    </message>
    <message>
        <source>λmax = %1 nm</source>
        <translation>λmax = %1 nm</translation>
    </message>
    <message>
        <source>%1 nm</source>
        <translation>%1 nm</translation>
    </message>
</context>
<context>
    <name>ChartTools</name>
    <message>
        <source>Wellenlänge am Mauszeiger</source>
        <translation>Wavelength at Pointer</translation>
    </message>
    <message>
        <source>Wien-Maximum markieren</source>
        <translation>Mark Wien Maximum</translation>
    </message>
    <message>
        <source>Lyman-Linien markieren</source>
        <translation>Mark Lyman Lines</translation>
    </message>
    <message>
        <source>Kurve festhalten</source>
        <translation>Pin Curve</translation>
    </message>
    <message>
        <source>Festgehaltene Kurven entfernen</source>
        <translation>Remove Pinned Curves</translation>
    </message>
    <message>
        <source>Tiefe Täler an den Lyman-Linien bei 97,3, 102,6 und 121,6 nm reichen fast bis zur Achse.</source>
        <translation>Deep troughs at the Lyman lines at 97.3, 102.6 and 121.6 nm reach almost down to the axis.</translation>
    </message>
    <message>
        <source>Das kurze Stück steigt bis 110 nm steil an; das lange steigt nach dem Tal bei 121,6 nm bis etwa 133 nm und fällt dann langsam zum rechten Rand ab.</source>
        <translation>The short piece rises steeply to 110 nm; the long one rises from the trough at 121.6 nm to about 133 nm, then falls slowly toward the right edge.</translation>
    </message>
    <message>
        <source> (links außerhalb des Diagramms)</source>
        <translation> (left of the chart)</translation>
    </message>
    <message>
        <source> (rechts außerhalb des Diagramms)</source>
        <translation> (right of the chart)</translation>
    </message>
    <message>
        <source>Planck-Kurve %1, Maximum bei %2%3, Zoom %4.</source>
        <translation>Planck curve %1, maximum at %2%3, zoom %4.</translation>
    </message>
    <message>
        <source>Keine Planck-Kurve.</source>
        <translation>No Planck curve.</translation>
    </message>
    <message>
        <source>Festgehaltene Kurven: %1.</source>
        <translation>Pinned curves: %1.</translation>
    </message>
    <message>
        <source>Das Wien-Maximum ist markiert.</source>
        <translation>The Wien maximum is marked.</translation>
    </message>
    <message>
        <source>Die Lyman-Linien sind markiert.</source>
        <translation>The Lyman lines are marked.</translation>
    </message>
    <message>
        <source>Abweichung zeigen</source>
        <translation>Show Deviation</translation>
    </message>
    <message>
        <source>Die Abweichung von den Daten ist eingeblendet.</source>
        <translation>The deviation from the data is shown.</translation>
    </message>
    <message>
        <source>Tasten: T spielt die Anpassung als Ton, S das Spektrum, Strg+Links und Strg+Rechts das Spektrum neben der Ablesestelle, Plus und Minus das Tempo, Escape hält an; H nennt alle Tasten.</source>
        <translation>Keys: T plays the fit as sound, S the spectrum, Ctrl+Left and Ctrl+Right the spectrum beside the read-out, Plus and Minus the speed, Escape stops; H names all keys.</translation>
    </message>
    <message>
        <source>Das UV-Spektrum von %1 über Wellenlängen von 89 bis 190 nm, in zwei Stücken: von 93 bis 110 nm und von 115 nm bis über den rechten Rand; dazwischen fehlen Daten.</source>
        <translation>The UV spectrum of %1 over wavelengths from 89 to 190 nm, in two pieces: from 93 to 110 nm and from 115 nm to beyond the right edge, with a gap in between.</translation>
    </message>
    <message>
        <source>Das kurze Stück steigt bis 110 nm an; das lange steigt nach dem Tal bei 121,6 nm bis zum rechten Rand an.</source>
        <translation>The short piece rises up to 110 nm; the long one rises after the trough at 121.6 nm up to the right edge.</translation>
    </message>
    <message>
        <source>Das kurze Stück steigt bis 110 nm an; das lange steigt nach dem Tal bei 121,6 nm bis etwa %1 nm und fällt dann zum rechten Rand ab.</source>
        <translation>The short piece rises up to 110 nm; the long one rises after the trough at 121.6 nm up to about %1 nm and then falls toward the right edge.</translation>
    </message>
    <message>
        <source>Festgehaltene Kurven entfernt.</source>
        <translation>Pinned curves removed.</translation>
    </message>
    <message>
        <source>%1 bei Zoom %2</source>
        <extracomment>A comparison curve: its temperature and its zoom.</extracomment>
        <translation>%1 at zoom %2</translation>
    </message>
    <message>
        <source>%1: ein</source>
        <extracomment>A tool of the chart switched by its key or menu entry: its name, then on or off.</extracomment>
        <translation>%1: on</translation>
    </message>
    <message>
        <source>%1: aus</source>
        <translation>%1: off</translation>
    </message>
    <message>
        <source>Kurve festgehalten: %1.</source>
        <translation>Curve pinned: %1.</translation>
    </message>
    <message>
        <source>Sie ersetzt die älteste, %1.</source>
        <translation>It replaces the oldest, %1.</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Chart</translation>
    </message>
</context>
<context>
    <name>CheckDialog</name>
    <message>
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Ergebnis prüfen</source>
        <translation>Check Result</translation>
    </message>
    <message>
        <source>&amp;Unsicherheit ΔT:</source>
        <translation>&amp;Uncertainty ΔT:</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>Verträglich: Die Temperatur des Modellsterns liegt in Ihrem Bereich %1. Gut gemacht!</source>
        <translation>Consistent: the model star&apos;s temperature lies within your range %1. Well done!</translation>
    </message>
    <message>
        <source>&amp;Farbtemperatur T:</source>
        <translation>Color &amp;temperature T:</translation>
    </message>
    <message>
        <source>Halten Sie die wärmste und die kühlste Kurve fest, die am Abfall noch im Rauschen liegen: ΔT ist ihre halbe Differenz.</source>
        <translation>Pin the hottest and the coolest curve that still lie within the noise on the slope: ΔT is half their difference.</translation>
    </message>
    <message>
        <source>Unsicherheit unrealistisch klein: Genauer als ±%1 lässt sich die Temperatur an diesem Diagramm nicht ablesen, daher wird Ihr T nicht beurteilt.</source>
        <translation>Uncertainty unrealistically small: this chart does not give the temperature more precisely than ±%1, so your T is not judged.</translation>
    </message>
    <message>
        <source>Zu ungenau: Eine Unsicherheit über %1 lässt zu viele Temperaturen zu, daher wird Ihr T nicht beurteilt.</source>
        <translation>Too vague: an uncertainty above %1 allows too many temperatures, so your T is not judged.</translation>
    </message>
    <message>
        <source>Knapp daneben: Die Temperatur des Modellsterns liegt nicht in Ihrem Bereich %1, aber nicht weit davon. Prüfen Sie die Anpassung am Abfall noch einmal: Liegen Ihre wärmste und Ihre kühlste Kurve wirklich noch im Rauschen?</source>
        <translation>Close: the model star&apos;s temperature does not lie within your range %1, but not far from it. Check your fit on the slope again: do your hottest and your coolest curve really still lie within the noise?</translation>
    </message>
    <message>
        <source>%1. Prüfung</source>
        <translation>Check %1</translation>
    </message>
    <message>
        <source>aus fest&amp;gehaltenen Kurven</source>
        <translation>From &amp;Pinned Curves</translation>
    </message>
    <message>
        <source>T aus der Mitte, ΔT aus der halben Differenz der wärmsten und der kühlsten festgehaltenen Kurve.</source>
        <translation>T from the midpoint, ΔT from half the difference of the hottest and the coolest pinned curve.</translation>
    </message>
    <message>
        <source>Halten Sie dazu mindestens zwei Kurven fest: die wärmste und die kühlste, die am Abfall noch im Rauschen liegen.</source>
        <translation>Pin at least two curves for this: the hottest and the coolest that still lie within the noise on the slope.</translation>
    </message>
    <message>
        <source>Welche Farbtemperatur haben Sie für %1 gefunden, und wie genau?</source>
        <translation>What color temperature did you find for %1, and how precisely?</translation>
    </message>
    <message>
        <source>„aus festgehaltenen Kurven“ ist nicht verfügbar. %1</source>
        <translation>“From Pinned Curves” is not available. %1</translation>
    </message>
    <message>
        <source>Eingetragen: T %1, ΔT %2, aus den festgehaltenen Kurven von %3 bis %4.</source>
        <translation>Filled in: T %1, ΔT %2, from the pinned curves from %3 to %4.</translation>
    </message>
    <message>
        <source>Für diesen Stern beurteilt die Prüfung ΔT von %1 bis %2.</source>
        <extracomment>The uncertainties the check judges for the star shown, from its own spectrum.</extracomment>
        <translation>For this star the check judges ΔT from %1 to %2.</translation>
    </message>
    <message>
        <source>Nicht verträglich: Ihr Bereich %1 liegt zu tief.</source>
        <translation>Not consistent: your range %1 is too low.</translation>
    </message>
    <message>
        <source>Nicht verträglich: Ihr Bereich %1 liegt zu hoch.</source>
        <translation>Not consistent: your range %1 is too high.</translation>
    </message>
    <message>
        <source>Haben Sie nur die Maxima verglichen? Legen Sie die Kurve auf den langen Abfall von 140 bis 190 nm und passen Sie bei jeder Temperatur die Höhe neu an.</source>
        <translation>Did you only compare the maxima? Fit the curve to the long slope from 140 to 190 nm, readjusting its height at every temperature.</translation>
    </message>
    <message>
        <source>Haben Sie bei jeder Temperatur die Höhe neu angepasst? Eine Kurve, die in der Höhe der Maxima bleibt und nur über ihre Temperatur auf den Abfall von 140 bis 190 nm gelegt wird, gibt eine falsche Temperatur.</source>
        <translation>Did you readjust the height at every temperature? A curve left at the height of the maxima and laid onto the slope from 140 to 190 nm by its temperature alone gives a wrong temperature.</translation>
    </message>
    <message>
        <source>Nicht verträglich: Die Temperatur des Modellsterns liegt weit außerhalb Ihres Bereichs %1. Legen Sie die Kurve auf den Abfall von 140 bis 190 nm, passen Sie bei jeder Temperatur die Höhe neu an und halten Sie die wärmste und die kühlste Kurve fest, die dort noch im Rauschen liegen.</source>
        <translation>Not consistent: the model star&apos;s temperature lies far outside your range %1. Fit the curve to the slope from 140 to 190 nm, readjusting its height at every temperature, and pin the hottest and the coolest curve that still lie within the noise there.</translation>
    </message>
    <message>
        <source>„%1“ ist keine ganze Zahl von Kelvin: Bitte ohne Nachkommastellen eingeben, Tausender durch Punkt oder Leerzeichen getrennt.</source>
        <extracomment>%1 is the user&apos;s text, repeated as typed.</extracomment>
        <translation>“%1” is no whole number of kelvin: please enter it without decimals, thousands separated by a comma or a space.</translation>
    </message>
    <message>
        <source>Ergebnis &amp;speichern …</source>
        <translation>Save &amp;Result…</translation>
    </message>
    <message>
        <source>&amp;Name (freiwillig):</source>
        <translation>&amp;Name (optional):</translation>
    </message>
    <message>
        <source>&amp;Ergebnis-Code für %1 ± %2:</source>
        <extracomment>The label of the result code: what it holds, T +- dT as the code keeps them.</extracomment>
        <translation>R&amp;esult code for %1 ± %2:</translation>
    </message>
    <message>
        <source>Zeichen für Zeichen: %1</source>
        <translation>Character by character: %1</translation>
    </message>
    <message>
        <source>ergebnis-%1.txt</source>
        <extracomment>The file name offered for a result file: the star&apos;s code in it.</extracomment>
        <translation>result-%1.txt</translation>
    </message>
    <message>
        <source>Ergebnis speichern</source>
        <translation>Save Result</translation>
    </message>
    <message>
        <source>Ergebnis (*.txt)</source>
        <translation>Result (*.txt)</translation>
    </message>
    <message>
        <source>Das Ergebnis konnte nicht als „%1“ gespeichert werden. %2</source>
        <translation>The result could not be saved as “%1”. %2</translation>
    </message>
</context>
<context>
    <name>CheckedSave</name>
    <message>
        <source>Die Datei „%1“ muss auf .%2 enden.</source>
        <translation>The file “%1” must end in .%2.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ muss auf .%2 oder .%3 enden.</source>
        <translation>The file “%1” must end in .%2 or .%3.</translation>
    </message>
    <message>
        <source>Der Name „%1“ beginnt mit einem Punkt: Die Datei wäre versteckt.</source>
        <translation>The name “%1” starts with a dot: the file would be hidden.</translation>
    </message>
</context>
<context>
    <name>ClassOverview</name>
    <message>
        <source>Klasse %1</source>
        <translation>Class %1</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Schlüssel ±%1</source>
        <translation>Key ±%1</translation>
    </message>
    <message>
        <source>Nummer in der Tabelle</source>
        <translation>Number in the table</translation>
    </message>
    <message>
        <source>T − Schlüssel</source>
        <translation>T − key</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Stern</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>T ± ΔT</source>
        <translation>T ± ΔT</translation>
    </message>
    <message>
        <source>Schlüssel</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Urteil</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Prüf.</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Tavelin Spektrum – Klassenübersicht</source>
        <translation>Tavelin Spektrum – Class Overview</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 bis %2 K</source>
        <translation>%1 to %2 K</translation>
    </message>
    <message>
        <source>Die Temperatur „%1“ ist keine ganze Zahl von %2.</source>
        <translation>The temperature “%1” is not a whole number from %2.</translation>
    </message>
    <message>
        <source>Der Zoom „%1“ ist keine ganze Zahl von %2 bis %3.</source>
        <translation>The zoom “%1” is not a whole number between %2 and %3.</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Temperatur der Planck-Kurve in Kelvin, %1 (Vorgabe: %2).</source>
        <translation>Temperature of the Planck curve in kelvin, %1 (default: %2).</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Festgehaltene Vergleichskurve der Temperatur K, wahlweise mit eigenem Zoom Z; bis zu %1-mal.</source>
        <translation>A pinned comparison curve of temperature K, optionally with its own zoom Z; up to %1 times.</translation>
    </message>
    <message>
        <source>K[@Z]</source>
        <translation>K[@Z]</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>list</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Unerwartetes Argument „%1“.</source>
        <translation>Unexpected argument “%1”.</translation>
    </message>
    <message>
        <source>Die Option --%1 gilt nur zusammen mit --export.</source>
        <translation>The option --%1 can only be used with --export.</translation>
    </message>
    <message>
        <source>Höchstens %1 Vergleichskurven.</source>
        <translation>At most %1 comparison curves.</translation>
    </message>
    <message>
        <source>Erwartet wird K oder K@Z.</source>
        <translation>Expected K or K@Z.</translation>
    </message>
    <message>
        <source>Vergleichskurve „%1“: %2</source>
        <translation>Comparison curve “%1”: %2</translation>
    </message>
    <message>
        <source>Plattform</source>
        <translation>platform</translation>
    </message>
    <message>
        <source>Ordner</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Thema</source>
        <translation>theme</translation>
    </message>
    <message>
        <source>Plugin</source>
        <translation>plugin</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>display</translation>
    </message>
    <message>
        <source>Stil</source>
        <translation>style</translation>
    </message>
    <message>
        <source>Geometrie</source>
        <translation>geometry</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>title</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>icon</translation>
    </message>
    <message>
        <source>Sitzung</source>
        <translation>session</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Visual</source>
        <translation>visual</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>Die Temperatur „%1“ liegt nicht zwischen %2 und %3 K.</source>
        <translation>The temperature “%1” is not between %2 and %3 K.</translation>
    </message>
    <message>
        <source>Der Zoom „%1“ liegt nicht zwischen %2 und %3.</source>
        <translation>The zoom “%1” is not between %2 and %3.</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe und endet.</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe mit den Optionen von Qt und endet.</source>
        <translation>Shows this help with Qt’s options and exits.</translation>
    </message>
    <message>
        <source>Zeigt die Version und endet.</source>
        <translation>Shows the version and exits.</translation>
    </message>
    <message>
        <source>Schreibt das Bild je nach Dateiendung als PNG oder PDF in &lt;Datei&gt; und endet.</source>
        <translation>Writes the picture to &lt;file&gt; as PNG or PDF according to the file extension, and exits.</translation>
    </message>
    <message>
        <source>Höhe der Kurve, %1 bis %2 (Vorgabe: %3); mit --no-curve die der Vergleichskurven.</source>
        <translation>Height of the curve, %1 to %2 (default: %3); with --no-curve that of the comparison curves.</translation>
    </message>
    <message>
        <source>Das Bild ohne die Planck-Kurve: nur Diagramm, Vergleichskurven und Lyman-Linien.</source>
        <translation>The picture without the Planck curve: only the chart, comparison curves and Lyman lines.</translation>
    </message>
    <message>
        <source>Aufruf: %1 [Optionen]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>Tavelin Spektrum: die Oberflächentemperatur des Weißen Zwergs Tavelin aus seinem UV-Spektrum abschätzen.</source>
        <translation>Tavelin Spektrum: estimate the surface temperature of the white dwarf Tavelin from its UV spectrum.</translation>
    </message>
    <message>
        <source>Optionen:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Jede Option steht höchstens einmal, nur --pin bis zu %1-mal. Nach -- ist nichts mehr eine Option.</source>
        <translation>Each option may be given once, only --pin up to %1 times. Nothing after -- is an option.</translation>
    </message>
    <message>
        <source>Nach „%1“ fehlt der Wert.</source>
        <translation>Missing value after “%1”.</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“.</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>Die Option „%1“ steht mehrfach; nur --pin darf sich wiederholen.</source>
        <translation>The option “%1” is given more than once; only --pin may be repeated.</translation>
    </message>
    <message>
        <source>Die Option „%1“ nimmt keinen Wert.</source>
        <translation>The option “%1” takes no value.</translation>
    </message>
    <message>
        <source>Die Option --temperature gilt nicht zusammen mit --no-curve.</source>
        <translation>The option --temperature does not work together with --no-curve.</translation>
    </message>
    <message>
        <source>Das Wien-Maximum gehört zur Planck-Kurve und fehlt mit --no-curve.</source>
        <translation>The Wien maximum belongs to the Planck curve and is absent with --no-curve.</translation>
    </message>
    <message>
        <source>nicht gesetzt</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Keine Anzeige erreichbar (DISPLAY=%1), das Fenster kann nicht erscheinen. Ohne Bildschirm starten mit: xvfb-run -a tavelin</source>
        <translation>No display reachable (DISPLAY=%1), the window cannot appear. To start without a screen: xvfb-run -a tavelin</translation>
    </message>
    <message>
        <source>Keine Anzeige über die Plattform „%1“ erreichbar (DISPLAY=%2), das Fenster kann nicht erscheinen. Ohne Bildschirm starten mit: xvfb-run -a tavelin</source>
        <translation>No display reachable through the platform “%1” (DISPLAY=%2), the window cannot appear. To start without a screen: xvfb-run -a tavelin</translation>
    </message>
    <message>
        <source>Die Ausgabe ließ sich nicht schreiben. %1</source>
        <translation>The output could not be written. %1</translation>
    </message>
    <message>
        <source>Schreibt die Messwerte mit der Kurve als CSV-Tabelle in &lt;Datei&gt; (.csv) und endet.</source>
        <translation>Writes the measured values with the curve to &lt;file&gt; as a CSV table (.csv), and exits.</translation>
    </message>
    <message>
        <source>Ohne Optionen öffnet sich das Fenster. Mit --export schreibt das Programm das Bild des Diagramms in eine Datei, mit --table die Messwerte als Tabelle, ohne Fenster und ohne Bildschirm.</source>
        <translation>Without options, the program opens its window. With --export, it writes the picture of the chart to a file, with --table the measured values as a table, without a window or a display.</translation>
    </message>
    <message>
        <source>Die Optionen --export und --table gelten nicht zusammen.</source>
        <translation>The options --export and --table cannot be used together.</translation>
    </message>
    <message>
        <source>Die Option --%1 gilt nicht zusammen mit --table.</source>
        <translation>The option --%1 cannot be used with --table.</translation>
    </message>
    <message>
        <source>Sprache: %1 oder %2.</source>
        <translation>Language: %1 or %2.</translation>
    </message>
    <message>
        <source>Unbekannte Sprache „%1“; gültig sind: %2.</source>
        <translation>Unknown language “%1”; valid values: %2.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ muss auf .pdf enden.</source>
        <translation>The file “%1” must end in .pdf.</translation>
    </message>
    <message>
        <source>Mit --worksheet fehlt --stars, die Zahl der Sterne von 1 bis %1.</source>
        <translation>--worksheet needs --stars, the number of stars from 1 to %1.</translation>
    </message>
    <message>
        <source>Die Zahl der Sterne „%1“ liegt nicht zwischen 1 und %2.</source>
        <translation>The number of stars “%1” is not between 1 and %2.</translation>
    </message>
    <message>
        <source>Die Zahl der Sterne „%1“ ist keine ganze Zahl von 1 bis %2.</source>
        <translation>The number of stars “%1” is not a whole number from 1 to %2.</translation>
    </message>
    <message>
        <source>Der Klassenname „%1“ ist leer.</source>
        <translation>The class name “%1” is empty.</translation>
    </message>
    <message>
        <source>Der Klassenname „%1“ ist länger als %2 Zeichen.</source>
        <translation>The class name “%1” is longer than %2 characters.</translation>
    </message>
    <message>
        <source>Schreibt Arbeitsblätter als PDF in &lt;Datei&gt;, eine A4-Seite je Übungsstern, und endet.</source>
        <translation>Writes worksheets as PDF to &lt;file&gt;, one A4 page per practice star, and exits.</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Zahl der Übungssterne und Seiten, 1 bis %1.</source>
        <translation>Number of practice stars and pages, 1 to %1.</translation>
    </message>
    <message>
        <source>Name der Klasse, vorgedruckt im Feld „Klasse“; bis zu %1 Zeichen.</source>
        <translation>Name of the class, printed in the “Class” field; up to %1 characters.</translation>
    </message>
    <message>
        <source>Mit --worksheet --stars N schreibt es Arbeitsblätter für eine Klasse, jede Seite mit einem eigenen Übungsstern, und mit --key den Schlüssel dazu.</source>
        <translation>With --worksheet --stars N, it writes worksheets for a class, each page with a practice star of its own, and with --key their key.</translation>
    </message>
    <message>
        <source>Die Option --worksheet gilt nicht zusammen mit --%1.</source>
        <translation>The option --worksheet cannot be combined with --%1.</translation>
    </message>
    <message>
        <source>Die Option --%1 gilt nur zusammen mit --worksheet.</source>
        <translation>The option --%1 works only together with --worksheet.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ muss auf .csv enden.</source>
        <translation>The file “%1” must end in .csv.</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>Schreibt die Anpassung der Kurve (fit) oder das Spektrum mit der Kurve (spectrum) als Ton in &lt;Datei&gt; (.wav, Stereo) und endet.</source>
        <translation>Writes the curve’s fit (fit) or the spectrum with the curve (spectrum) as sound to &lt;file&gt; (.wav, stereo) and exits.</translation>
    </message>
    <message>
        <source>Der Übungsstern mit diesem Code (acht Zeichen wie K7QF-2MXT) statt Tavelin, im Fenster, mit --export, mit --table und mit --sound.</source>
        <translation>The practice star with this code (eight characters such as K7QF-2MXT) instead of Tavelin, in the window, with --export, with --table and with --sound.</translation>
    </message>
    <message>
        <source>Mit --sound fit oder --sound spectrum schreibt es die Töne des Diagramms als WAV-Datei, zum Anhören ohne Bildschirm.</source>
        <translation>With --sound fit or --sound spectrum it writes the chart’s sounds as a WAV file, to listen to without a screen.</translation>
    </message>
    <message>
        <source>Die Option --%1 gilt nicht zusammen mit --sound.</source>
        <translation>The option --%1 cannot be used with --sound.</translation>
    </message>
    <message>
        <source>Unbekannter Ton „%1“; gültig sind: fit, spectrum.</source>
        <translation>Unknown sound “%1”; valid are: fit, spectrum.</translation>
    </message>
    <message>
        <source>Nach „--sound %1“ fehlt die Datei (.wav).</source>
        <translation>The file (.wav) is missing after “--sound %1”.</translation>
    </message>
    <message>
        <source>Die Option --sound gilt nicht zusammen mit --%1.</source>
        <translation>The option --sound cannot be used with --%1.</translation>
    </message>
    <message>
        <source>Die Option --%1 gilt nur zusammen mit --export, --table oder --sound.</source>
        <translation>The option --%1 can only be used with --export, --table or --sound.</translation>
    </message>
    <message>
        <source>Der Klassenname „%1“ enthält das Steuerzeichen %2.</source>
        <translation>The class name “%1” contains the control character %2.</translation>
    </message>
    <message>
        <source>Der Klassenname „%1“ enthält kein sichtbares Zeichen.</source>
        <translation>The class name “%1” contains no visible character.</translation>
    </message>
    <message>
        <source>Markierungen, durch Komma getrennt: wien (Wien-Maximum), lyman (Lyman-Linien), residuals (Abweichung am Abfall 140–190 nm).</source>
        <translation>Marks, separated by commas: wien (Wien maximum), lyman (Lyman lines), residuals (residuals on the slope 140–190 nm).</translation>
    </message>
    <message>
        <source>Die Abweichung gehört zur Planck-Kurve und fehlt mit --no-curve.</source>
        <translation>The residuals belong to the Planck curve and are absent with --no-curve.</translation>
    </message>
    <message>
        <source>Unbekannte Markierung „%1“; gültig sind: wien, lyman, residuals.</source>
        <translation>Unknown mark “%1”; valid values: wien, lyman, residuals.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ für den Schlüssel muss auf .csv oder .pdf enden.</source>
        <translation>The file “%1” for the key must end in .csv or .pdf.</translation>
    </message>
    <message>
        <source>Die Option --grade gilt nicht zusammen mit --%1.</source>
        <translation>The option --grade cannot be combined with --%1.</translation>
    </message>
    <message>
        <source>Der Schlüssel „%1“ muss auf .csv enden.</source>
        <translation>The key “%1” must end in .csv.</translation>
    </message>
    <message>
        <source>Mit --grade fehlt --gradebook oder --overview: wohin die Bewertung geschrieben wird.</source>
        <translation>--grade needs --gradebook or --overview: where the grading is written.</translation>
    </message>
    <message>
        <source>Mit --grade fehlen die Ergebnisse: Ergebnisdateien oder Listen davon.</source>
        <translation>--grade needs the results: result files or lists of them.</translation>
    </message>
    <message>
        <source>Schreibt den Schlüssel für die Lehrkraft in &lt;Datei&gt;: als CSV Code, Temperatur, Klasse, Datum und Blatt je Stern, als PDF die Lösung jedes Blatts mit Diagramm.</source>
        <translation>Writes the teacher’s key to &lt;file&gt;: as CSV the code, temperature, class, date and sheet of each star, as PDF the solution of each sheet with its chart.</translation>
    </message>
    <message>
        <source>Schlüssel</source>
        <translation>key</translation>
    </message>
    <message>
        <source>Bewertet die Ergebnisse der Klasse, die als weitere Argumente folgen (Ergebnisdateien oder Listen mit Zeilen „Name;Sterncode;Ergebnis-Code“), gegen den Schlüssel (.csv) und endet.</source>
        <translation>Grades the class’s results that follow as further arguments (result files, or lists with lines “name,star code,result code”) against the key (.csv), and exits.</translation>
    </message>
    <message>
        <source>Mit --grade: schreibt das Notenbuch als CSV in &lt;Datei&gt;, eine Zeile je Ergebnis.</source>
        <translation>With --grade: writes the gradebook as CSV to &lt;file&gt;, one line per result.</translation>
    </message>
    <message>
        <source>Mit --grade: schreibt die Klassenübersicht als PDF in &lt;Datei&gt;.</source>
        <translation>With --grade: writes the class overview as PDF to &lt;file&gt;.</translation>
    </message>
    <message>
        <source>Mit --grade bewertet es die Ergebnisse einer Klasse: Aufruf %1 --grade &lt;Schlüssel&gt; [--gradebook &lt;Datei&gt;] [--overview &lt;Datei&gt;] &lt;Ergebnis&gt; …</source>
        <translation>With --grade, it grades a class’s results: %1 --grade &lt;key&gt; [--gradebook &lt;file&gt;] [--overview &lt;file&gt;] &lt;result&gt; …</translation>
    </message>
    <message>
        <source>Die Option --%1 gilt nur zusammen mit --grade.</source>
        <translation>The option --%1 works only together with --grade.</translation>
    </message>
    <message>
        <source>Die Optionen von Qt für das Fenster, wie in jedem Qt-Programm (mit --export, --table, --worksheet, --sound, --grade, --help und --version ohne Wirkung):</source>
        <translation>Qt’s options for the window, as in every Qt program (without effect with --export, --table, --worksheet, --sound, --grade, --help and --version):</translation>
    </message>
</context>
<context>
    <name>ControlAccessibility</name>
    <message>
        <source>Menü %1: %2</source>
        <translation>Menu %1: %2</translation>
    </message>
    <message>
        <source>ein</source>
        <translation>on</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>FitStatement</name>
    <message>
        <source>%1 %</source>
        <extracomment>A percentage with one decimal; the space before the sign is kept from breaking.</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Anpassung 140–190 nm: nicht messbar.</source>
        <translation>Fit 140–190 nm: not measurable.</translation>
    </message>
    <message>
        <source>Kurve in der Höhe passend</source>
        <translation>curve at the data&apos;s height</translation>
    </message>
    <message>
        <source>Kurve %1 zu hoch</source>
        <translation>curve %1 too high</translation>
    </message>
    <message>
        <source>Kurve %1 zu tief</source>
        <translation>curve %1 too low</translation>
    </message>
    <message>
        <source>fällt wie die Daten ab</source>
        <translation>falls as the data do</translation>
    </message>
    <message>
        <source>fällt %1 zu steil ab</source>
        <translation>falls %1 too steeply</translation>
    </message>
    <message>
        <source>fällt %1 zu flach ab</source>
        <translation>falls %1 too gently</translation>
    </message>
    <message>
        <source>Anpassung 140–190 nm: %1, %2, Güte %3 (1 = so gut, wie das Rauschen erlaubt).</source>
        <extracomment>The fit of the curve on the slope; %3 is the quality in units of the noise.</extracomment>
        <translation>Fit 140–190 nm: %1, %2, quality %3 (1 = as good as the noise allows).</translation>
    </message>
    <message>
        <source>Zoom senken</source>
        <translation>Lower the zoom</translation>
    </message>
    <message>
        <source>Zoom erhöhen</source>
        <translation>Raise the zoom</translation>
    </message>
    <message>
        <source>kühler</source>
        <translation>cooler</translation>
    </message>
    <message>
        <source>wärmer</source>
        <translation>warmer</translation>
    </message>
    <message>
        <source>Passt.</source>
        <extracomment>Said after the fit: what to change, then whether the curve lies in the noise.</extracomment>
        <translation>Fits.</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Im Rauschen (Güte bis %1).</source>
        <translation>In the noise (quality up to %1).</translation>
    </message>
</context>
<context>
    <name>Gradebook</name>
    <message>
        <source>Die Datei „%1“ gibt es nicht.</source>
        <translation>The file “%1” does not exist.</translation>
    </message>
    <message>
        <source>„%1“ ist keine gewöhnliche Datei.</source>
        <translation>“%1” is not a regular file.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist zu groß für eine Liste von Ergebnissen.</source>
        <translation>The file “%1” is too large for a list of results.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ließ sich nicht lesen. %2</source>
        <translation>The file “%1” could not be read. %2</translation>
    </message>
    <message>
        <source>Es fehlt der Ergebnis-Code.</source>
        <translation>The result code is missing.</translation>
    </message>
    <message>
        <source>Der Ergebnis-Code „%1“ enthält ein Zeichen, das in Codes nicht vorkommt.</source>
        <translation>The result code “%1” holds a character that codes do not use.</translation>
    </message>
    <message>
        <source>Der Ergebnis-Code „%1“ hat nicht %2 Zeichen.</source>
        <translation>The result code “%1” does not have %2 characters.</translation>
    </message>
    <message>
        <source>Der Ergebnis-Code „%1“ gehört nicht zu Stern %2: vertippt, verändert oder von einem anderen Stern.</source>
        <translation>The result code “%1” does not belong to star %2: mistyped, changed, or from another star.</translation>
    </message>
    <message>
        <source>Der Schlüssel „%1“, Zeile %2 („%3“): %4</source>
        <translation>The key “%1”, line %2 (“%3”): %4</translation>
    </message>
    <message>
        <source>Es fehlt die Temperatur in ganzen Kelvin.</source>
        <translation>The temperature in whole kelvin is missing.</translation>
    </message>
    <message>
        <source>Stern %1 steht schon mit einer anderen Temperatur im Schlüssel.</source>
        <translation>Star %1 is already in the key with another temperature.</translation>
    </message>
    <message>
        <source>Im Schlüssel „%1“ steht kein Stern.</source>
        <translation>The key “%1” holds no star.</translation>
    </message>
    <message>
        <source>Die Zeile hat %1 Felder statt drei: Name, Sterncode, Ergebnis-Code.</source>
        <translation>The line has %1 fields instead of three: name, star code, result code.</translation>
    </message>
    <message>
        <source>Das Urteil im Code passt nicht zum Schlüssel.</source>
        <translation>The verdict in the code does not match the key.</translation>
    </message>
    <message>
        <source>Auch in %1 abgegeben.</source>
        <translation>Also handed in in %1.</translation>
    </message>
    <message>
        <source>Unter diesem Namen steht mehr als ein Ergebnis; keines wird gezählt.</source>
        <translation>More than one result under this name; none is counted.</translation>
    </message>
    <message>
        <source>ungültig</source>
        <translation>invalid</translation>
    </message>
    <message>
        <source>nicht im Schlüssel</source>
        <translation>not in the key</translation>
    </message>
    <message>
        <source>ΔT zu klein</source>
        <translation>ΔT too small</translation>
    </message>
    <message>
        <source>ΔT zu groß</source>
        <translation>ΔT too large</translation>
    </message>
    <message>
        <source>verträglich</source>
        <translation>consistent</translation>
    </message>
    <message>
        <source>knapp daneben</source>
        <translation>close</translation>
    </message>
    <message numerus="yes">
        <source>%1 von %n Ergebnissen verträglich</source>
        <translation>
            <numerusform>%1 of %n result consistent</numerusform>
            <numerusform>%1 of %n results consistent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ungültig</source>
        <translation>
            <numerusform>%n invalid</numerusform>
            <numerusform>%n invalid</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n nicht im Schlüssel</source>
        <translation>
            <numerusform>%n not in the key</numerusform>
            <numerusform>%n not in the key</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mehrfach unter einem Namen</source>
        <translation>
            <numerusform>%n more than once under one name</numerusform>
            <numerusform>%n more than once under one name</numerusform>
        </translation>
    </message>
    <message>
        <source>, nicht gezählt: %1</source>
        <translation>, not counted: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Stern</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>T (K)</source>
        <translation>T (K)</translation>
    </message>
    <message>
        <source>ΔT (K)</source>
        <translation>ΔT (K)</translation>
    </message>
    <message>
        <source>Schlüssel (K)</source>
        <translation>Key (K)</translation>
    </message>
    <message>
        <source>Urteil</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Prüfungen</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>„%1“ konnte nicht gespeichert werden. %2</source>
        <translation>“%1” could not be saved. %2</translation>
    </message>
    <message>
        <source>Die Übersicht ließ sich nicht erzeugen.</source>
        <translation>The overview could not be made.</translation>
    </message>
    <message>
        <source>Maxima verglichen</source>
        <translation>maxima compared</translation>
    </message>
    <message>
        <source>Höhe nicht angepasst</source>
        <translation>height not refitted</translation>
    </message>
    <message>
        <source>nicht verträglich</source>
        <translation>inconsistent</translation>
    </message>
</context>
<context>
    <name>GroupSave</name>
    <message>
        <source>Das ist dieselbe Datei wie „%1“.</source>
        <translation>It is the same file as “%1”.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Schon neu geschrieben: %1. Noch wie vorher: %2.</source>
        <translation>Already written anew: %1. Still as before: %2.</translation>
    </message>
</context>
<context>
    <name>InfoPageView</name>
    <message>
        <source>Tasten des Programms: F1 zeigt diese Seite, Escape führt zum Programm, Tab von Steuerelement zu Steuerelement. Auf dem Temperatur- und dem Zoom-Regler: die Pfeiltasten einen Schritt (10 K, Zoom 1), Strg mit Pfeiltaste 100 Schritte; eine getippte Zahl mit Eingabe setzt den Wert. Nach jeder Änderung sagt das Programm die Anpassung: zu hoch oder zu tief behebt der Zoom, zu steil oder zu flach die Temperatur (kühler oder wärmer); im Rauschen liegt die Kurve bis Güte 1,5. F5 sagt die Anpassung wieder. Strg+F hält die Kurve fest, Strg+Umschalt+F entfernt die festgehaltenen, Strg+E prüft das Ergebnis, Strg+N zeigt einen neuen Übungsstern, Umschalt+F10 öffnet das Menü. Auf dem Diagramm nennt H dessen Tasten.</source>
        <translation>Keys of the program: F1 shows this page, Escape goes to the program, Tab from control to control. On the temperature and zoom bars: the arrow keys one step (10 K, zoom 1), Ctrl with an arrow key 100 steps; a number typed and Enter sets the value. After each change the program says the fit: the zoom mends too high or too low, the temperature too steep or too gentle (cooler or warmer); the curve is in the noise up to quality 1.5. F5 says the fit again. Ctrl+F pins the curve, Ctrl+Shift+F removes the pinned ones, Ctrl+E checks the result, Ctrl+N shows a new practice star, Shift+F10 opens the menu. On the chart H names its keys.</translation>
    </message>
    <message>
        <source>H oder ? nennt die Tasten des Programms. Das Diagramm zum Hören: Mit dem Fokus auf dem Diagramm spielt T die Anpassung als zwei Töne. Steigt der zweite Ton, ist die Kurve zu heiß; fällt er, zu kühl; liegt er über dem Bezugston, ist sie zu tief, darunter zu hoch. Bleibt er in einem Halbton um den Bezugston, liegt die Kurve im Rauschen: Die wärmste und die kühlste solche Kurve geben T und ΔT.</source>
        <translation>H or ? names the program&apos;s keys. The chart by ear: with the focus on the chart, T plays the fit as two tones. If the second tone rises, the curve is too hot; if it falls, too cool; above the reference tone the curve is too low, below it too high. Where it stays within a semitone of the reference, the curve lies within the noise: the warmest and the coolest such curve give T and ΔT.</translation>
    </message>
</context>
<context>
    <name>ResidualStrip</name>
    <message>
        <source>Punkte: Messwert − Kurve je Bin, in Pixeln; Linie: ihr Trend; grau: Rauschen ±1 σ</source>
        <translation>Dots: measured − curve per bin, in pixels; line: their trend; gray: noise ±1 σ</translation>
    </message>
    <message>
        <source>Abfall 140–190 nm</source>
        <translation>Slope 140–190 nm</translation>
    </message>
    <message>
        <source>%1 px</source>
        <extracomment>The strip&apos;s scale, in pixels of the chart.</extracomment>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>ResultActions</name>
    <message>
        <source>Bild kopieren</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>Bild speichern …</source>
        <translation>Save Picture…</translation>
    </message>
    <message>
        <source>Ergebnis prüfen …</source>
        <translation>Check Result…</translation>
    </message>
    <message>
        <source>Drucken …</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Der Drucker ließ sich nicht ansprechen.</source>
        <translation>The printer could not be reached.</translation>
    </message>
    <message>
        <source>Messwerte als Tabelle …</source>
        <translation>Measured Values as Table…</translation>
    </message>
    <message>
        <source>Das Drucken ließ sich nicht laden: %1</source>
        <translation>Printing could not be loaded: %1</translation>
    </message>
</context>
<context>
    <name>ResultPicture</name>
    <message>
        <source>Planck-Kurve %1</source>
        <translation>Planck curve %1</translation>
    </message>
    <message>
        <source>Zoom %1</source>
        <translation>zoom %1</translation>
    </message>
    <message>
        <source>ohne Planck-Kurve</source>
        <translation>no Planck curve</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <extracomment>The date in the caption of a saved or printed chart, as QDate::toString writes it.</extracomment>
        <translation>MMMM d, yyyy</translation>
    </message>
    <message>
        <source>Vergleich:</source>
        <translation>compared with:</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht als „%1“ gespeichert werden. %2</source>
        <translation>The picture could not be saved as “%1”. %2</translation>
    </message>
    <message>
        <source>Das Bild ließ sich nicht erzeugen.</source>
        <translation>The picture could not be made.</translation>
    </message>
    <message>
        <source>1 Prüfung</source>
        <translation>1 check</translation>
    </message>
    <message>
        <source>%1 Prüfungen</source>
        <translation>%1 checks</translation>
    </message>
    <message>
        <source>%1 – UV-Spektrum</source>
        <extracomment>The star&apos;s name, then the title of its chart.</extracomment>
        <translation>%1 – UV Spectrum</translation>
    </message>
    <message>
        <source>Den Ordner „%1“ gibt es nicht.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Dort steht ein Ordner.</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>Dort steht keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket.</source>
        <translation>It is not a regular file but a device, a pipe or a socket.</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist kein Platz mehr.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Der zugeteilte Speicherplatz ist aufgebraucht.</source>
        <translation>Disk quota exceeded.</translation>
    </message>
    <message>
        <source>Keine Berechtigung, dort zu schreiben.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>Read-only file system.</translation>
    </message>
    <message>
        <source>Der Datenträger meldet einen Ein-/Ausgabefehler.</source>
        <translation>Input/output error.</translation>
    </message>
    <message>
        <source>Die Datei wird zu groß für den Datenträger.</source>
        <translation>File too large.</translation>
    </message>
    <message>
        <source>Der Name ist zu lang.</source>
        <translation>File name too long.</translation>
    </message>
    <message>
        <source>Zu viele symbolische Verknüpfungen hintereinander.</source>
        <translation>Too many levels of symbolic links.</translation>
    </message>
    <message>
        <source>Der Empfänger hat die Verbindung geschlossen.</source>
        <translation>Broken pipe.</translation>
    </message>
    <message>
        <source>Dort lässt sich keine Datei schreiben.</source>
        <translation>It cannot be written there.</translation>
    </message>
    <message>
        <source>uebungsstern-%1-%2K.png</source>
        <extracomment>The file name offered for the picture of a practice star: its code, then the curve&apos;s temperature.</extracomment>
        <translation>practice-star-%1-%2K.png</translation>
    </message>
</context>
<context>
    <name>SolutionSheet</name>
    <message>
        <source>Tavelin Spektrum – Lösung</source>
        <translation>Tavelin Spektrum – Solution</translation>
    </message>
    <message>
        <source>Klasse %1</source>
        <translation>Class %1</translation>
    </message>
    <message>
        <source>Blatt %1 von %2</source>
        <translation>Sheet %1 of %2</translation>
    </message>
    <message>
        <source>Stern %1: %2</source>
        <translation>Star %1: %2</translation>
    </message>
    <message>
        <source>Die Planck-Kurve von %1 passt am Abfall von 140 bis 190 nm bei Zoom %2. Die Vergleichskurven bei %3 und %4, die Höhe jeweils neu angepasst, liegen dort noch im Rauschen: Ehrlich ablesbar ist T ± %5.</source>
        <translation>The Planck curve of %1 fits the slope from 140 to 190 nm at zoom %2. The comparison curves at %3 and %4, each with its height fitted again, still lie within the noise there: T can honestly be read to ± %5.</translation>
    </message>
</context>
<context>
    <name>SpectrumTableDialog</name>
    <message>
        <source>&amp;Speichern …</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Messwerte von %1</source>
        <translation>Measured values of %1</translation>
    </message>
    <message>
        <source>Planck-Kurve %1, Zoom %2. Alle Höhen in Pixeln über der Nulllinie des Diagramms; die letzte Spalte ist der Messwert minus die Kurve.</source>
        <translation>Planck curve %1, zoom %2. All heights in pixels above the chart’s zero line; the last column is the measured value minus the curve.</translation>
    </message>
    <message>
        <source>Keine Planck-Kurve: Die Spalten der Kurve bleiben leer. Alle Höhen in Pixeln über der Nulllinie des Diagramms.</source>
        <translation>No Planck curve: the curve’s columns stay empty. All heights in pixels above the chart’s zero line.</translation>
    </message>
    <message>
        <source>Tabelle speichern</source>
        <translation>Save Table</translation>
    </message>
    <message>
        <source>CSV-Tabelle (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>uebungsstern-%1-spektrum.csv</source>
        <extracomment>The file name offered for the table of a practice star: its code in the middle.</extracomment>
        <translation>practice-star-%1-spectrum.csv</translation>
    </message>
</context>
<context>
    <name>SpectrumTableModel</name>
    <message>
        <source>—</source>
        <extracomment>An empty cell of the table: the curve is off.</extracomment>
        <translation>—</translation>
    </message>
    <message>
        <source>keine Kurve</source>
        <translation>no curve</translation>
    </message>
    <message>
        <source>Wellenlänge (nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message>
        <source>Messwert (Pixel)</source>
        <translation>Measured value (pixels)</translation>
    </message>
    <message>
        <source>Unsicherheit (Pixel)</source>
        <translation>Uncertainty (pixels)</translation>
    </message>
    <message>
        <source>Kurve (Pixel)</source>
        <translation>Curve (pixels)</translation>
    </message>
    <message>
        <source>Kurve %1 K, Zoom %2 (Pixel)</source>
        <extracomment>The heading of the curve&apos;s column: its temperature and zoom, its unit. The temperature without a group separator, as in a spreadsheet&apos;s cell.</extracomment>
        <translation>Curve %1 K, zoom %2 (pixels)</translation>
    </message>
    <message>
        <source>Messwert − Kurve (Pixel)</source>
        <translation>Measured − curve (pixels)</translation>
    </message>
    <message>
        <source>Die Tabelle konnte nicht als „%1“ gespeichert werden. %2</source>
        <translation>The table could not be saved as “%1”. %2</translation>
    </message>
    <message>
        <source>%1 nm</source>
        <translation>%1 nm</translation>
    </message>
    <message>
        <source>%1 bei %2 nm</source>
        <extracomment>What a screen reader says for a cell of the table: its value, then its wavelength.</extracomment>
        <translation>%1 at %2 nm</translation>
    </message>
</context>
<context>
    <name>SpokenFit</name>
    <message>
        <source>Keine Planck-Kurve.</source>
        <translation>No Planck curve.</translation>
    </message>
    <message>
        <source>%1, Zoom %2.</source>
        <extracomment>The curve&apos;s temperature and zoom, before its fit is spoken.</extracomment>
        <translation>%1, zoom %2.</translation>
    </message>
</context>
<context>
    <name>StarActions</name>
    <message>
        <source>Übungsstern</source>
        <translation>Practice Star</translation>
    </message>
    <message>
        <source>Tavelin</source>
        <translation>Tavelin</translation>
    </message>
    <message>
        <source>Stern öffnen …</source>
        <translation>Open Star…</translation>
    </message>
</context>
<context>
    <name>StarCodeDialog</name>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Stern öffnen</source>
        <translation>Open Star</translation>
    </message>
    <message>
        <source>Der Code eines Übungssterns hat acht Zeichen, etwa K7QF-2MXT. Kleinbuchstaben, Leerzeichen und Bindestriche sind gleichgültig.</source>
        <translation>A practice star’s code has eight characters, such as K7QF-2MXT. Small letters, spaces and hyphens make no difference.</translation>
    </message>
    <message>
        <source>&amp;Code des Sterns:</source>
        <translation>Star &amp;code:</translation>
    </message>
</context>
<context>
    <name>StarCodeInput</name>
    <message>
        <source>„%1“ ist kein Sterncode: Es steht kein Zeichen darin.</source>
        <translation>“%1” is no star code: it holds no character.</translation>
    </message>
    <message numerus="yes">
        <source>„%1“ ist kein Sterncode: Er hat %n Zeichen statt %2.</source>
        <translation>
            <numerusform>“%1” is no star code: it has %n character instead of %2.</numerusform>
            <numerusform>“%1” is no star code: it has %n characters instead of %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>„%1“ ist kein Sterncode: Die Prüfung stimmt nicht; ein Zeichen ist vertippt, oder zwei sind vertauscht.</source>
        <translation>“%1” is no star code: its check fails; a character is mistyped, or two are swapped.</translation>
    </message>
    <message>
        <source>„%1“ ist kein Sterncode: Das Zeichen %2 kommt darin nicht vor, nur die Ziffern 2 bis 9 und die Buchstaben außer I, L und O.</source>
        <translation>“%1” is no star code: the character %2 does not occur in one, only the digits 2 to 9 and the letters except I, L and O.</translation>
    </message>
</context>
<context>
    <name>StarPicture</name>
    <message>
        <source>Übungsstern %1</source>
        <extracomment>A practice star, named by its code.</extracomment>
        <translation>Practice Star %1</translation>
    </message>
    <message>
        <source>UV-Spektrum von %1</source>
        <translation>UV spectrum of %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Tavelin - Spektrum</source>
        <translation>Tavelin - Spectrum</translation>
    </message>
    <message>
        <source>UV-Spektrum von Tavelin</source>
        <translation>UV spectrum of Tavelin</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Planck´sche Strahlungskurve</source>
        <translation>Planck&apos;s radiation curve</translation>
    </message>
    <message>
        <source>y-Achsen-Zoom</source>
        <translation>y-axis zoom</translation>
    </message>
    <message>
        <source>Temperatur (Kelvin)</source>
        <translation>Temperature (K)</translation>
    </message>
    <message>
        <source>Tavelin - Spektrum, 2026</source>
        <translation>Tavelin - Spectrum, 2026</translation>
    </message>
    <message>
        <source>zum Programm</source>
        <translation>Go to the Program</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Zoom %1</source>
        <translation>Zoom %1</translation>
    </message>
    <message>
        <source>Tavelin - Spektrum – Übungsstern %1</source>
        <translation>Tavelin - Spectrum – Practice Star %1</translation>
    </message>
    <message>
        <source>Am Abfall legt das Auge die Temperatur dieses Sterns auf etwa ±%1 fest: So weit verschoben, weicht die neu angepasste Kurve bei 140 nm um etwa %2 Pixel ab, bei %3 Pixel Rauschen.</source>
        <extracomment>The information page&apos;s sentence for a practice star: %1 kelvin, %2 and %3 pixels.</extracomment>
        <translation>On the slope the eye judges the temperature to about ±%1: shifted that far and refitted, the curve moves by %2 pixels at 140 nm, against %3 of noise.</translation>
    </message>
    <message>
        <source>links vom Tal</source>
        <extracomment>Where the maximum lies: &quot;Verborgen im Tal der Lyman-α-Linie&quot; on the information page.</extracomment>
        <translation>left of the</translation>
    </message>
    <message>
        <source>im Tal</source>
        <translation>in the</translation>
    </message>
</context>
<context>
    <name>TScrollBar</name>
    <message>
        <source>„%1“ geht nicht: bitte eine Zahl von %2 bis %3 eingeben.</source>
        <extracomment>A number typed on a scroll bar outside its range; %1 is what was typed.</extracomment>
        <translation>“%1” will not do: please enter a number from %2 to %3.</translation>
    </message>
</context>
<context>
    <name>TemperatureInput</name>
    <message>
        <source>„%1“ liegt nicht zwischen %2 und %3 K.</source>
        <translation>“%1” is not between %2 and %3 K.</translation>
    </message>
    <message>
        <source>„%1“ ist keine ganze Zahl. Bitte eine Temperatur zwischen %2 und %3 K eingeben.</source>
        <translation>“%1” is not a whole number. Please enter a temperature between %2 and %3 K.</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>Tavelin Spektrum – Arbeitsblatt</source>
        <translation>Tavelin Spektrum – Worksheet</translation>
    </message>
    <message>
        <source>Blatt %1 von %2</source>
        <translation>Sheet %1 of %2</translation>
    </message>
    <message>
        <source>Stern %1</source>
        <translation>Star %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Klasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Aufgabe</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Öffnen Sie diesen Stern in Tavelin Spektrum: Klicken Sie mit der rechten Maustaste auf das Diagramm, wählen Sie „Stern öffnen …“ und geben Sie den Code %1 ein. Legen Sie eine Planck-Kurve an den langen Abfall des Spektrums von 140 bis 190 nm und passen Sie bei jeder Temperatur die Höhe neu an. Die wärmste und die kühlste Kurve, die dort noch im Rauschen liegen, geben die Unsicherheit: ΔT ist ihre halbe Differenz. Geben Sie die Farbtemperatur des Sterns als T ± ΔT an.</source>
        <translation>Open this star in Tavelin Spektrum: right-click the chart, choose “Open Star…” and enter the code %1. Lay a Planck curve over the long slope of the spectrum from 140 to 190 nm, and fit its height again at every temperature. The hottest and the coolest curve that still lie within the noise there give the uncertainty: ΔT is half their difference. Give the star’s color temperature as T ± ΔT.</translation>
    </message>
    <message>
        <source>Farbtemperatur T =</source>
        <translation>Color temperature T =</translation>
    </message>
    <message>
        <source>Unsicherheit ΔT =</source>
        <translation>Uncertainty ΔT =</translation>
    </message>
    <message>
        <source>Wie sind Sie vorgegangen?</source>
        <translation>How did you proceed?</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Temperatur (K)</source>
        <translation>Temperature (K)</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt konnte nicht als „%1“ gespeichert werden. %2</source>
        <translation>The worksheet could not be saved as “%1”. %2</translation>
    </message>
    <message>
        <source>Der Schlüssel ist darum auch nicht geschrieben.</source>
        <translation>The key was not written either.</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt ließ sich nicht erzeugen.</source>
        <translation>The worksheet could not be made.</translation>
    </message>
    <message>
        <source>Der Klassenname „%1“ enthält %2, wofür die Schrift des Arbeitsblatts kein Zeichen hat.</source>
        <translation>The class name “%1” contains %2, for which the worksheet’s font has no glyph.</translation>
    </message>
    <message>
        <source>Der Klassenname „%1“ ist zu breit für das Feld „Klasse“.</source>
        <translation>The class name “%1” is too wide for the field “Class”.</translation>
    </message>
    <message>
        <source>Der Schlüssel konnte nicht als „%1“ gespeichert werden. %2</source>
        <translation>The key could not be saved as “%1”. %2</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt ist darum nicht geschrieben.</source>
        <translation>The worksheet was not written either.</translation>
    </message>
    <message>
        <source>Ergebnis-Code</source>
        <translation>Result code</translation>
    </message>
    <message>
        <source>Blatt</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Die Lösung ließ sich nicht erzeugen.</source>
        <translation>The solution could not be made.</translation>
    </message>
</context>
</TS>
