<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Reads offline Usenet news and mail packets and writes replies.

PATH is opened by its kind: a file named AREAS... is a packet's areas file, a folder opens its areas
file, a .zip, .tar.gz or .tgz file is a zipped packet (unpacked into a folder of its own), and any
other file is a mailbox folder.</source>
        <translation>Liest Usenet-News- und Mail-Pakete offline und schreibt Antworten.

PATH wird nach seiner Art geöffnet: eine Datei namens AREAS... ist die Bereichsdatei eines Pakets, ein Ordner öffnet
seine Bereichsdatei, eine .zip-, .tar.gz- oder .tgz-Datei ist ein gepacktes Paket (in einen eigenen Ordner entpackt),
und jede andere Datei ist ein Postfachordner.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>The packet, areas file or mailbox folder to open.</source>
        <translation>Das Paket, die Bereichsdatei oder der Postfachordner, der geöffnet werden soll.</translation>
    </message>
    <message>
        <source>Only one PATH may be given.</source>
        <translation>Es darf nur ein PATH angegeben werden.</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>&amp;Edit Message</source>
        <translation>Nachricht &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Groups:</source>
        <translation>&amp;Gruppen:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Subject:</source>
        <translation>&amp;Betreff:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>A&amp;n:</translation>
    </message>
    <message>
        <source>About Tolvane</source>
        <translation>Über Tolvane</translation>
    </message>
    <message>
        <source>Compress Command:</source>
        <translation>Packbefehl:</translation>
    </message>
    <message>
        <source>Create News Message</source>
        <translation>News-Beitrag verfassen</translation>
    </message>
    <message>
        <source>Edit &amp;Headers</source>
        <translation>&amp;Kopfzeilen bearbeiten</translation>
    </message>
    <message>
        <source>Editor:</source>
        <translation>Editor:</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Free software under the GNU General</source>
        <translation>Freie Software unter der GNU General</translation>
    </message>
    <message>
        <source>It comes with ABSOLUTELY NO WARRANTY.</source>
        <translation>Sie kommt OHNE JEGLICHE GEWÄHRLEISTUNG.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Public License, version 3 or later.</source>
        <translation>Public License, Version 3 oder später.</translation>
    </message>
    <message>
        <source>Reply Directory:</source>
        <translation>Antwortverzeichnis:</translation>
    </message>
    <message>
        <source>Send Mail</source>
        <translation>Mail senden</translation>
    </message>
    <message>
        <source>Signature File:</source>
        <translation>Signaturdatei:</translation>
    </message>
    <message>
        <source>Startup Directory:</source>
        <translation>Startverzeichnis:</translation>
    </message>
    <message>
        <source>Tolvane</source>
        <translation>Tolvane</translation>
    </message>
    <message>
        <source>Version 0.1.0</source>
        <translation>Version 0.1.0</translation>
    </message>
    <message>
        <source>Viewer:</source>
        <translation>Anzeigeprogramm:</translation>
    </message>
    <message>
        <source>Working directory:</source>
        <translation>Arbeitsverzeichnis:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>Organisation:</translation>
    </message>
    <message>
        <source>&amp;Match case</source>
        <translation>Groß-/&amp;Kleinschreibung</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>S&amp;uchen</translation>
    </message>
    <message>
        <source>&amp;Whole articles</source>
        <translation>&amp;Ganze Artikel</translation>
    </message>
    <message>
        <source>Au&amp;thors</source>
        <translation>&amp;Verfasser</translation>
    </message>
    <message>
        <source>S&amp;ubjects</source>
        <translation>&amp;Betreffzeilen</translation>
    </message>
    <message>
        <source>Search All Areas</source>
        <translation>In allen Bereichen suchen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Überlappend</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation>&amp;Hilfe benutzen</translation>
    </message>
    <message>
        <source>&amp;Next Window</source>
        <translation>&amp;Nächstes Fenster</translation>
    </message>
    <message>
        <source>&amp;Open Areas File...</source>
        <translation>Bereichsdatei ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>Einstellungen &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>Neben&amp;einander</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>C&amp;lose All</source>
        <translation>&amp;Alle schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Fixed Font</source>
        <translation>Feste Schriftbreite</translation>
    </message>
    <message>
        <source>Open &amp;Folder...</source>
        <translation>&amp;Ordner öffnen...</translation>
    </message>
    <message>
        <source>Save &amp;Attachments...</source>
        <translation>&amp;Anhänge speichern...</translation>
    </message>
    <message>
        <source>&amp;Article</source>
        <translation>&amp;Artikel</translation>
    </message>
    <message>
        <source>&amp;Next Unread</source>
        <translation>&amp;Nächster ungelesener</translation>
    </message>
    <message>
        <source>Mark &amp;Area Read</source>
        <translation>&amp;Bereich als gelesen markieren</translation>
    </message>
    <message>
        <source>Mark &amp;Read</source>
        <translation>Als &amp;gelesen markieren</translation>
    </message>
    <message>
        <source>Mark &amp;Unread</source>
        <translation>Als &amp;ungelesen markieren</translation>
    </message>
    <message>
        <source>Outgoing &amp;Messages</source>
        <translation>Ausgehende &amp;Nachrichten</translation>
    </message>
    <message>
        <source>Read On to &amp;Unread</source>
        <translation>Weiterlesen bis &amp;Ungelesenem</translation>
    </message>
    <message>
        <source>&amp;View in Viewer</source>
        <translation>Im Be&amp;trachter zeigen</translation>
    </message>
    <message>
        <source>&amp;Wrap Long Lines</source>
        <translation>Lange Zeilen &amp;umbrechen</translation>
    </message>
    <message>
        <source>All &amp;Headers</source>
        <translation>Alle Kop&amp;fzeilen</translation>
    </message>
    <message>
        <source>Open A&amp;ttachment...</source>
        <translation>Anhan&amp;g öffnen...</translation>
    </message>
    <message>
        <source>Search &amp;All Areas...</source>
        <translation>In &amp;allen Bereichen suchen...</translation>
    </message>
    <message>
        <source>&amp;Threads</source>
        <translation>&amp;Diskussionsfäden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message>
        <source>Sort by &amp;Author</source>
        <translation>Nach &amp;Verfasser sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;Date</source>
        <translation>Nach D&amp;atum sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;Lines</source>
        <translation>Nach &amp;Zeilen sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;Subject</source>
        <translation>Nach &amp;Betreff sortieren</translation>
    </message>
    <message>
        <source>S&amp;how All</source>
        <translation>A&amp;lle zeigen</translation>
    </message>
    <message>
        <source>Show &amp;Unread Only</source>
        <translation>Nur &amp;Ungelesene zeigen</translation>
    </message>
</context>
<context>
    <name>Problem</name>
    <message>
        <source>Cannot make the state directory</source>
        <translation>Das Zustandsverzeichnis kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The section name of %1 holds a line break or "]"</source>
        <translation>Der Abschnittsname von %1 enthält einen Zeilenumbruch oder „]“</translation>
    </message>
    <message>
        <source>The section name of %1 has blanks at an end</source>
        <translation>Der Abschnittsname von %1 hat Leerzeichen an einem Ende</translation>
    </message>
    <message>
        <source>The key %1 holds a line break or "="</source>
        <translation>Der Schlüssel %1 enthält einen Zeilenumbruch oder „=“</translation>
    </message>
    <message>
        <source>The key %1 is empty or has blanks at an end</source>
        <translation>Der Schlüssel %1 ist leer oder hat Leerzeichen an einem Ende</translation>
    </message>
    <message>
        <source>The key %1 would read as a comment or a section header</source>
        <translation>Der Schlüssel %1 würde als Kommentar oder Abschnittskopf gelesen</translation>
    </message>
    <message>
        <source>The settings file is larger than 1 MiB (%1 bytes), so it is not read and Save Settings does not write over it</source>
        <translation>Die Einstellungsdatei ist größer als 1 MiB (%1 Bytes); sie wird daher nicht gelesen, und „Einstellungen speichern“ überschreibt sie nicht</translation>
    </message>
    <message>
        <source>The value of %1 holds a line break</source>
        <translation>Der Wert von %1 enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>The value of %1 cannot be written so that it reads back the same: it needs quotes and holds both kinds</source>
        <translation>Der Wert von %1 lässt sich nicht so schreiben, dass er gleich zurückgelesen wird: Er braucht Anführungszeichen und enthält beide Arten</translation>
    </message>
    <message>
        <source>Cannot enter the start-up directory: %1</source>
        <translation>Das Startverzeichnis kann nicht betreten werden: %1</translation>
    </message>
    <message>
        <source>Cannot make the working directory</source>
        <translation>Das Arbeitsverzeichnis kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot make the reply directory</source>
        <translation>Das Antwortverzeichnis kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot make the settings directory</source>
        <translation>Das Einstellungsverzeichnis kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>a NUL byte</source>
        <translation>ein NUL-Byte</translation>
    </message>
    <message>
        <source>the control character %1</source>
        <translation>das Steuerzeichen %1</translation>
    </message>
    <message>
        <source>The setting %1 holds %2 at character %3, which no path or command may hold; it is not used.</source>
        <translation>Die Einstellung %1 enthält an Zeichen %3 %2, was kein Pfad und kein Befehl enthalten darf; sie wird nicht verwendet.</translation>
    </message>
    <message>
        <source>%1
Mend it in Preferences (or in the settings file) and save the settings.</source>
        <translation>%1
Berichtigen Sie das in den Einstellungen (oder in der Einstellungsdatei) und speichern Sie die Einstellungen.</translation>
    </message>
    <message>
        <source>The lock file cannot be made: %1</source>
        <translation>Die Sperrdatei kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Another Tolvane holds the lock of this working directory</source>
        <translation>Ein anderes Tolvane hält die Sperre dieses Arbeitsverzeichnisses</translation>
    </message>
    <message>
        <source>The lock file cannot be locked: %1</source>
        <translation>Die Sperrdatei kann nicht gesperrt werden: %1</translation>
    </message>
    <message>
        <source>Cannot write the file: %1</source>
        <translation>Die Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the file could not be cut back to its old length: %1</source>
        <translation>die Datei konnte nicht auf ihre alte Länge gekürzt werden: %1</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Die Datei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>Cannot open the file for appending</source>
        <translation>Die Datei kann nicht zum Anhängen geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read the file</source>
        <translation>Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The file cannot be cut back here</source>
        <translation>Die Datei kann hier nicht gekürzt werden</translation>
    </message>
    <message>
        <source>Cannot cut the file back</source>
        <translation>Die Datei kann nicht gekürzt werden</translation>
    </message>
    <message>
        <source>Cannot flush the file to disk</source>
        <translation>Die Datei kann nicht auf die Platte geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot write the file</source>
        <translation>Die Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the file could not be looked at to cut it back: %1</source>
        <translation>die Datei konnte zum Kürzen nicht untersucht werden: %1</translation>
    </message>
    <message>
        <source>the file was not cut back, since another program wrote to it meanwhile</source>
        <translation>die Datei wurde nicht gekürzt, da ein anderes Programm inzwischen hineingeschrieben hat</translation>
    </message>
    <message>
        <source>a link to something that is not there</source>
        <translation>ein Verweis auf etwas, das nicht da ist</translation>
    </message>
    <message>
        <source>not a directory</source>
        <translation>kein Verzeichnis</translation>
    </message>
    <message>
        <source>Cannot open the directory: %1</source>
        <translation>Das Verzeichnis kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Cannot read the directory: %1</source>
        <translation>Das Verzeichnis kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>Cannot open the file</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot create a temporary file beside the file</source>
        <translation>Neben der Datei kann keine temporäre Datei angelegt werden</translation>
    </message>
    <message>
        <source>Cannot read the symbolic link</source>
        <translation>Der symbolische Verweis kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot follow the symbolic link</source>
        <translation>Dem symbolischen Verweis kann nicht gefolgt werden</translation>
    </message>
    <message>
        <source>Cannot replace the link</source>
        <translation>Der Verweis kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>Cannot create the file</source>
        <translation>Die Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 (message files named in other letter case are not found)</source>
        <translation>%1 (Nachrichtendateien in anderer Groß-/Kleinschreibung werden nicht gefunden)</translation>
    </message>
    <message>
        <source>Empty line; an area line needs a prefix, a name and an encoding</source>
        <translation>Leere Zeile; eine Bereichszeile braucht ein Präfix, einen Namen und eine Kodierung</translation>
    </message>
    <message>
        <source>The line holds a NUL byte</source>
        <translation>Die Zeile enthält ein NUL-Byte</translation>
    </message>
    <message>
        <source>No tab after the message file prefix</source>
        <translation>Kein Tabulator nach dem Präfix der Nachrichtendatei</translation>
    </message>
    <message>
        <source>No tab after the area name</source>
        <translation>Kein Tabulator nach dem Bereichsnamen</translation>
    </message>
    <message>
        <source>The encoding must be two or three letters</source>
        <translation>Die Kodierung muss aus zwei oder drei Buchstaben bestehen</translation>
    </message>
    <message>
        <source>The message file prefix must not contain a path separator</source>
        <translation>Das Präfix der Nachrichtendatei darf kein Pfadtrennzeichen enthalten</translation>
    </message>
    <message>
        <source>Cannot open the areas file: %1</source>
        <translation>Die Bereichsdatei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The line is longer than 1 MiB</source>
        <translation>Die Zeile ist länger als 1 MiB</translation>
    </message>
    <message>
        <source>Not enough memory to read the whole areas file</source>
        <translation>Nicht genug Speicher, um die ganze Bereichsdatei zu lesen</translation>
    </message>
    <message>
        <source>The areas file %1 has a line not in the right format: line %2.</source>
        <translation>Die Bereichsdatei %1 hat eine Zeile im falschen Format: Zeile %2.</translation>
    </message>
    <message>
        <source>The areas file %1 has lines not in the right format: lines %2 and %3 more.</source>
        <translation>Die Bereichsdatei %1 hat Zeilen im falschen Format: Zeilen %2 und %3 weitere.</translation>
    </message>
    <message>
        <source>The areas file %1 has lines not in the right format: lines %2.</source>
        <translation>Die Bereichsdatei %1 hat Zeilen im falschen Format: Zeilen %2.</translation>
    </message>
    <message>
        <source>No area could be listed.</source>
        <translation>Kein Bereich konnte aufgelistet werden.</translation>
    </message>
    <message>
        <source>The other areas are listed.</source>
        <translation>Die übrigen Bereiche werden aufgelistet.</translation>
    </message>
    <message>
        <source>The packet's directory cannot be resolved: %1</source>
        <translation>Das Verzeichnis des Pakets kann nicht aufgelöst werden: %1</translation>
    </message>
    <message>
        <source>Where the message file links to cannot be resolved: %1</source>
        <translation>Wohin die Nachrichtendatei verweist, kann nicht aufgelöst werden: %1</translation>
    </message>
    <message>
        <source>The message file links outside the packet</source>
        <translation>Die Nachrichtendatei verweist aus dem Paket hinaus</translation>
    </message>
    <message>
        <source>Cannot open it: %1</source>
        <translation>Kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The folder holds no areas file (AREAS).</source>
        <translation>Der Ordner enthält keine Bereichsdatei (AREAS).</translation>
    </message>
    <message>
        <source>There is not enough memory to unpack the zipped packet; nothing of it was kept.</source>
        <translation>Es ist nicht genug Speicher da, um das gepackte Paket zu entpacken; nichts davon wurde behalten.</translation>
    </message>
    <message>
        <source>The zipped packet is refused: %1</source>
        <translation>Das gepackte Paket wird abgelehnt: %1</translation>
    </message>
    <message>
        <source>the entry %1 %2</source>
        <translation>der Eintrag %1 %2</translation>
    </message>
    <message>
        <source>The zipped packet is damaged or is not a zip or tar.gz archive: %1.</source>
        <translation>Das gepackte Paket ist beschädigt oder kein zip- oder tar.gz-Archiv: %1.</translation>
    </message>
    <message>
        <source>The zipped packet is damaged or is not a zip or tar.gz archive.</source>
        <translation>Das gepackte Paket ist beschädigt oder kein zip- oder tar.gz-Archiv.</translation>
    </message>
    <message>
        <source>The zipped packet could not be unpacked: %1</source>
        <translation>Das gepackte Paket konnte nicht entpackt werden: %1</translation>
    </message>
    <message>
        <source>entry number %1 has no name that can be read.</source>
        <translation>Eintrag Nummer %1 hat keinen lesbaren Namen.</translation>
    </message>
    <message>
        <source>holds a control character.</source>
        <translation>enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>has an absolute name.</source>
        <translation>hat einen absoluten Namen.</translation>
    </message>
    <message>
        <source>has a name longer than %1 bytes.</source>
        <translation>hat einen Namen, der länger als %1 Bytes ist.</translation>
    </message>
    <message>
        <source>climbs out of its folder with "..".</source>
        <translation>steigt mit „..“ aus seinem Ordner heraus.</translation>
    </message>
    <message>
        <source>has a part longer than %1 bytes.</source>
        <translation>hat einen Namensteil, der länger als %1 Bytes ist.</translation>
    </message>
    <message>
        <source>lies more than %1 folders deep.</source>
        <translation>liegt mehr als %1 Ordner tief.</translation>
    </message>
    <message>
        <source>is a link.</source>
        <translation>ist ein Verweis.</translation>
    </message>
    <message>
        <source>is neither a file nor a folder.</source>
        <translation>ist weder eine Datei noch ein Ordner.</translation>
    </message>
    <message>
        <source>has no file name.</source>
        <translation>hat keinen Dateinamen.</translation>
    </message>
    <message>
        <source>differs only in letter case from %1.</source>
        <translation>unterscheidet sich von %1 nur in der Groß-/Kleinschreibung.</translation>
    </message>
    <message>
        <source>is in the archive twice.</source>
        <translation>ist zweimal im Archiv.</translation>
    </message>
    <message>
        <source>The unpacking was cancelled; nothing was kept.</source>
        <translation>Das Entpacken wurde abgebrochen; nichts wurde behalten.</translation>
    </message>
    <message>
        <source>it holds more than %1 entries (files and folders).</source>
        <translation>es enthält mehr als %1 Einträge (Dateien und Ordner).</translation>
    </message>
    <message>
        <source>is in the archive twice, spelled two ways.</source>
        <translation>ist zweimal im Archiv, verschieden geschrieben.</translation>
    </message>
    <message>
        <source>would unpack to more than %1 bytes in all, far more than a packet of this size holds.</source>
        <translation>würde zu insgesamt mehr als %1 Bytes entpackt, weit mehr, als ein Paket dieser Größe enthält.</translation>
    </message>
    <message>
        <source>Cannot open the zipped packet</source>
        <translation>Das gepackte Paket kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot read the zipped packet: %1</source>
        <translation>Das gepackte Paket kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Not enough memory to read the zipped packet.</source>
        <translation>Nicht genug Speicher, um das gepackte Paket zu lesen.</translation>
    </message>
    <message>
        <source>The file is not a zip or tar.gz archive: %1.</source>
        <translation>Die Datei ist kein zip- oder tar.gz-Archiv: %1.</translation>
    </message>
    <message>
        <source>The file is not a zip or tar.gz archive.</source>
        <translation>Die Datei ist kein zip- oder tar.gz-Archiv.</translation>
    </message>
    <message>
        <source>Cannot make the folder for zipped packets</source>
        <translation>Der Ordner für gepackte Pakete kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot make a folder for the zipped packet: %1</source>
        <translation>Für das gepackte Paket kann kein Ordner angelegt werden: %1</translation>
    </message>
    <message>
        <source>Cannot open the folder for the zipped packet: %1</source>
        <translation>Der Ordner für das gepackte Paket kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The zipped packet is refused: its central directory lists %1 entries, but %2 could be read (entries repeated or missing).</source>
        <translation>Das gepackte Paket wird abgelehnt: Sein zentrales Verzeichnis nennt %1 Einträge, gelesen werden konnten aber %2 (Einträge doppelt oder fehlend).</translation>
    </message>
    <message>
        <source>The zipped packet is refused: it holds no areas file (AREAS) at its top or in a folder just below it.</source>
        <translation>Das gepackte Paket wird abgelehnt: Es enthält keine Bereichsdatei (AREAS), weder oben noch in einem Ordner direkt darunter.</translation>
    </message>
    <message>
        <source>The zipped packet could not be put in place: %1</source>
        <translation>Das gepackte Paket konnte nicht an seinen Platz gebracht werden: %1</translation>
    </message>
    <message>
        <source>The zipped packet could not be given a folder of its own.</source>
        <translation>Das gepackte Paket konnte keinen eigenen Ordner bekommen.</translation>
    </message>
    <message>
        <source>No text editor was found. Install one (such as nano), set VISUAL or EDITOR, or choose an editor in Preferences.</source>
        <translation>Es wurde kein Texteditor gefunden. Installieren Sie einen (etwa nano), setzen Sie VISUAL oder EDITOR, oder wählen Sie einen Editor in den Einstellungen.</translation>
    </message>
    <message>
        <source>No %1 is set; choose one in Preferences</source>
        <translation>Für „%1“ ist nichts eingestellt; legen Sie es in den Einstellungen fest</translation>
    </message>
    <message>
        <source>The %1 has a quote (%2) at character %3 that is never closed; mend it in Preferences</source>
        <translation>In „%1“ steht an Zeichen %3 ein Anführungszeichen (%2), das nie geschlossen wird; berichtigen Sie das in den Einstellungen</translation>
    </message>
    <message>
        <source>Unable to start the program "%1": %2.</source>
        <translation>Das Programm „%1“ kann nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>The program "%1" ended abnormally.</source>
        <translation>Das Programm „%1“ wurde abnormal beendet.</translation>
    </message>
    <message>
        <source>The program "%1" could not be followed: %2.</source>
        <translation>Das Programm „%1“ konnte nicht verfolgt werden: %2.</translation>
    </message>
    <message>
        <source>The program "%1" has not finished within 1 second; it is left running.</source>
        <translation>Das Programm „%1“ ist nicht innerhalb von 1 Sekunde fertig geworden; es läuft weiter.</translation>
    </message>
    <message>
        <source>The program "%1" has not finished within %2 seconds; it is left running.</source>
        <translation>Das Programm „%1“ ist nicht innerhalb von %2 Sekunden fertig geworden; es läuft weiter.</translation>
    </message>
    <message>
        <source>The file of cut messages is in use: another program holds its lock. Nothing was written.</source>
        <translation>Die Datei der abgeschnittenen Nachrichten ist in Gebrauch: Ein anderes Programm hält ihre Sperre. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The batch is in use: another program holds its lock. Nothing was written.</source>
        <translation>Der Stapel ist in Gebrauch: Ein anderes Programm hält seine Sperre. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>Cannot look at the batch: %1</source>
        <translation>Der Stapel kann nicht untersucht werden: %1</translation>
    </message>
    <message>
        <source>Cannot read the batch: %1</source>
        <translation>Der Stapel kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Cannot open the batch</source>
        <translation>Der Stapel kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The batch was changed by another program since it was listed; nothing was changed. Look at the list again (it has been read anew) and try once more.</source>
        <translation>Der Stapel wurde seit dem Auflisten von einem anderen Programm geändert; nichts wurde geändert. Sehen Sie sich die Liste noch einmal an (sie wurde neu gelesen) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The batch is damaged at byte %1; only the whole messages before that place are listed.</source>
        <translation>Der Stapel ist bei Byte %1 beschädigt; nur die vollständigen Nachrichten vor dieser Stelle werden aufgelistet.</translation>
    </message>
    <message>
        <source>The batch ends in a message that was cut short at byte %1; only the whole messages before that place are listed.</source>
        <translation>Der Stapel endet mit einer Nachricht, die bei Byte %1 abgeschnitten ist; nur die vollständigen Nachrichten vor dieser Stelle werden aufgelistet.</translation>
    </message>
    <message>
        <source>, in the message "%1"</source>
        <translation>, in der Nachricht „%1“</translation>
    </message>
    <message>
        <source>, in or just after the message "%1"</source>
        <translation>, in oder direkt nach der Nachricht „%1“</translation>
    </message>
    <message>
        <source>The batch is damaged at byte %1 of %2%3: the count lines and the messages no longer match (the file was edited by hand, or another program wrote into it), so it cannot be mended by cutting it there without losing messages. Nothing was added and the file is left as it is; mend the count line of that message (or move the file aside) and try again.</source>
        <translation>Der Stapel ist bei Byte %1 von %2%3 beschädigt: Die Zählzeilen und die Nachrichten passen nicht mehr zusammen (die Datei wurde von Hand bearbeitet, oder ein anderes Programm hat hineingeschrieben), daher lässt er sich dort nicht abschneiden, ohne Nachrichten zu verlieren. Nichts wurde angehängt, und die Datei bleibt, wie sie ist; berichtigen Sie die Zählzeile dieser Nachricht (oder legen Sie die Datei beiseite) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 (the reply starts without the quoted article)</source>
        <translation>%1 (die Antwort beginnt ohne den zitierten Artikel)</translation>
    </message>
    <message>
        <source>The message could not be kept as %1: %2</source>
        <translation>Die Nachricht konnte nicht als %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>This file was left by an earlier message and could not be kept as %1: %2</source>
        <translation>Diese Datei blieb von einer früheren Nachricht übrig und konnte nicht als %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>A directory stands where the reply packet goes; move it away and choose Exit again</source>
        <translation>Wo das Antwortpaket hingehört, steht ein Verzeichnis; verschieben Sie es und wählen Sie erneut „Beenden“</translation>
    </message>
    <message>
        <source>Something other than a file stands where the reply packet goes; move it away and choose Exit again</source>
        <translation>Wo das Antwortpaket hingehört, steht etwas anderes als eine Datei; verschieben Sie es und wählen Sie erneut „Beenden“</translation>
    </message>
    <message>
        <source>The earlier reply packet could not be kept as %1: %2</source>
        <translation>Das frühere Antwortpaket konnte nicht als %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>%1 %2 may be incomplete: wait until the %3 has ended, or choose Exit again to make the packet anew.</source>
        <translation>%1 %2 ist vielleicht unvollständig: Warten Sie, bis „%3“ beendet ist, oder wählen Sie erneut „Beenden“, um das Paket neu zu erstellen.</translation>
    </message>
    <message>
        <source>The %1 ended with exit status %2; %3 may be missing or incomplete.</source>
        <translation>„%1“ endete mit dem Exit-Status %2; %3 fehlt vielleicht oder ist unvollständig.</translation>
    </message>
    <message>
        <source>The %1 ended without making the reply packet</source>
        <translation>„%1“ endete, ohne das Antwortpaket zu erstellen</translation>
    </message>
    <message>
        <source>The reply batches RNEWS.MSG and RMAIL.MSG hold no message, so there is nothing to pack</source>
        <translation>Die Antwortstapel RNEWS.MSG und RMAIL.MSG enthalten keine Nachricht, es gibt also nichts zu packen</translation>
    </message>
    <message>
        <source>compress command</source>
        <translation>Packbefehl</translation>
    </message>
    <message>
        <source>Cannot move it into the sent folder</source>
        <translation>Kann nicht in den Gesendet-Ordner verschoben werden</translation>
    </message>
    <message>
        <source>The batch changed after it was packed (another program added to it), so it was not moved aside: the messages added since are not in the packet</source>
        <translation>Der Stapel hat sich nach dem Packen geändert (ein anderes Programm hat etwas angehängt) und wurde daher nicht beiseitegelegt: Die seither angehängten Nachrichten sind nicht im Paket</translation>
    </message>
    <message>
        <source>Cannot make the folder for sent batches</source>
        <translation>Der Ordner für gesendete Stapel kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot make a folder for the sent batches</source>
        <translation>Für die gesendeten Stapel kann kein Ordner angelegt werden</translation>
    </message>
    <message>
        <source>Cannot put the sent folder in place</source>
        <translation>Der Gesendet-Ordner kann nicht an seinen Platz gebracht werden</translation>
    </message>
    <message>
        <source>The sent batches could not be given a folder of their own</source>
        <translation>Die gesendeten Stapel konnten keinen eigenen Ordner bekommen</translation>
    </message>
    <message>
        <source>Cannot remove the old sent folder: %1</source>
        <translation>Der alte Gesendet-Ordner kann nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>The batch does not end with a whole message, so nothing was added to it; a message finished now mends it, or mend it by hand</source>
        <translation>Der Stapel endet nicht mit einer vollständigen Nachricht, daher wurde nichts angehängt; eine jetzt fertiggestellte Nachricht behebt das, oder beheben Sie es von Hand</translation>
    </message>
    <message>
        <source>The messages were put back into the batch, but the sent copy could not be removed</source>
        <translation>Die Nachrichten wurden wieder in den Stapel gelegt, aber die gesendete Kopie konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Cannot open the message file</source>
        <translation>Die Nachrichtendatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Not enough memory to search the articles</source>
        <translation>Nicht genug Speicher, um die Artikel zu durchsuchen</translation>
    </message>
    <message>
        <source>Not enough memory to search</source>
        <translation>Nicht genug Speicher für die Suche</translation>
    </message>
    <message>
        <source>Cannot reach the article in the message file</source>
        <translation>Der Artikel in der Nachrichtendatei ist nicht erreichbar</translation>
    </message>
    <message>
        <source>Not enough memory to copy the article</source>
        <translation>Nicht genug Speicher, um den Artikel zu kopieren</translation>
    </message>
    <message>
        <source>The folder is in use: another program holds its lock. Nothing was written.</source>
        <translation>Der Ordner ist in Gebrauch: Ein anderes Programm hält seine Sperre. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>No article at position %1</source>
        <translation>Kein Artikel an Position %1</translation>
    </message>
    <message>
        <source>Not enough memory to save the article</source>
        <translation>Nicht genug Speicher, um den Artikel zu speichern</translation>
    </message>
    <message>
        <source>The folder is the area's own message file; choose another folder</source>
        <translation>Der Ordner ist die eigene Nachrichtendatei des Bereichs; wählen Sie einen anderen Ordner</translation>
    </message>
    <message>
        <source>Unable to open group file</source>
        <translation>Die Gruppendatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>it is a link to a file that is not there</source>
        <translation>sie ist ein Verweis auf eine Datei, die nicht da ist</translation>
    </message>
    <message>
        <source>Line not in correct format</source>
        <translation>Zeile nicht im richtigen Format</translation>
    </message>
    <message>
        <source>Indexing was cancelled</source>
        <translation>Das Indizieren wurde abgebrochen</translation>
    </message>
    <message>
        <source>The message file has changed since the area was opened.</source>
        <translation>Die Nachrichtendatei hat sich geändert, seit der Bereich geöffnet wurde.</translation>
    </message>
    <message>
        <source>%1; only the first %2 are listed</source>
        <translation>%1; nur die ersten %2 werden aufgelistet</translation>
    </message>
    <message>
        <source>The file holds more messages than there is memory for</source>
        <translation>Die Datei enthält mehr Nachrichten, als Speicher dafür da ist</translation>
    </message>
    <message>
        <source>The file holds more messages than an area can number (%1)</source>
        <translation>Die Datei enthält mehr Nachrichten, als ein Bereich nummerieren kann (%1)</translation>
    </message>
    <message>
        <source>Not enough memory to index the file</source>
        <translation>Nicht genug Speicher, um die Datei zu indizieren</translation>
    </message>
    <message>
        <source>Cannot index the file: %1</source>
        <translation>Die Datei kann nicht indiziert werden: %1</translation>
    </message>
    <message>
        <source>Cannot read the file: part of it could not be read, or it was cut short while it was read</source>
        <translation>Die Datei kann nicht gelesen werden: Ein Teil davon war nicht lesbar, oder sie wurde während des Lesens gekürzt</translation>
    </message>
    <message>
        <source>Cannot read the file: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Not enough memory to thread the articles</source>
        <translation>Nicht genug Speicher, um die Artikel nach Diskussionsfäden zu ordnen</translation>
    </message>
    <message>
        <source>its content is of no type Tolvane can tell</source>
        <translation>sein Inhalt ist von keinem Typ, den Tolvane erkennt</translation>
    </message>
    <message>
        <source>HTML can run scripts in a browser</source>
        <translation>HTML kann in einem Browser Skripte ausführen</translation>
    </message>
    <message>
        <source>SVG pictures can run scripts in a browser</source>
        <translation>SVG-Bilder können in einem Browser Skripte ausführen</translation>
    </message>
    <message>
        <source>its content is %1, which may run code or is not known to be safe to open</source>
        <translation>sein Inhalt ist %1, was Code ausführen kann oder nicht als sicher zu öffnen bekannt ist</translation>
    </message>
    <message>
        <source>Cannot make the folder: %1</source>
        <translation>Der Ordner kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The folder is not a private folder of this user</source>
        <translation>Der Ordner ist kein privater Ordner dieses Benutzers</translation>
    </message>
    <message>
        <source>its name does not end as a file of its content (%1) does, so the desktop might open it as something else</source>
        <translation>sein Name endet nicht so wie eine Datei seines Inhalts (%1), daher könnte die Arbeitsumgebung ihn als etwas anderes öffnen</translation>
    </message>
    <message>
        <source>There is no folder to open attachments from (no XDG_RUNTIME_DIR or HOME)</source>
        <translation>Es gibt keinen Ordner, aus dem Anhänge geöffnet werden können (kein XDG_RUNTIME_DIR und kein HOME)</translation>
    </message>
    <message>
        <source>The answered article is not in the area's index</source>
        <translation>Der beantwortete Artikel ist nicht im Index des Bereichs</translation>
    </message>
    <message>
        <source>Not enough memory to quote the article</source>
        <translation>Nicht genug Speicher, um den Artikel zu zitieren</translation>
    </message>
    <message>
        <source>The article is not in the area's index</source>
        <translation>Der Artikel ist nicht im Index des Bereichs</translation>
    </message>
    <message>
        <source>Not enough memory to read the article's headers</source>
        <translation>Nicht genug Speicher, um die Kopfzeilen des Artikels zu lesen</translation>
    </message>
    <message>
        <source>read marks are kept only until the program ends</source>
        <translation>Lesemarken bleiben nur bis zum Programmende erhalten</translation>
    </message>
    <message>
        <source>The read marks file is damaged and cannot be moved aside (%1); %2</source>
        <translation>Die Lesemarkendatei ist beschädigt und kann nicht beiseitegelegt werden (%1); %2</translation>
    </message>
    <message>
        <source>The read marks file was damaged (%1); it was moved aside to %2, and read marks start afresh</source>
        <translation>Die Lesemarkendatei war beschädigt (%1); sie wurde nach %2 beiseitegelegt, und die Lesemarken beginnen neu</translation>
    </message>
    <message>
        <source>Cannot use the read marks file (%1); %2</source>
        <translation>Die Lesemarkendatei kann nicht verwendet werden (%1); %2</translation>
    </message>
    <message>
        <source>Cannot write the read marks file (%1); %2</source>
        <translation>Die Lesemarkendatei kann nicht geschrieben werden (%1); %2</translation>
    </message>
    <message>
        <source>Cannot open the file: %1</source>
        <translation>Die Datei kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>the article has no text</source>
        <translation>der Artikel hat keinen Text</translation>
    </message>
    <message>
        <source>its text is %1, more than the window shows (%2)</source>
        <translation>sein Text ist %1 groß, mehr als das Fenster zeigt (%2)</translation>
    </message>
    <message>
        <source>Not enough memory for the file</source>
        <translation>Nicht genug Speicher für die Datei</translation>
    </message>
    <message>
        <source>The file ended early</source>
        <translation>Die Datei endete zu früh</translation>
    </message>
    <message>
        <source>it has a line of %1, longer than the window shows (%2)</source>
        <translation>er hat eine Zeile von %1, länger als das Fenster zeigt (%2)</translation>
    </message>
    <message>
        <source>Cannot read the article: %1</source>
        <translation>Der Artikel kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the file is shorter</source>
        <translation>die Datei ist kürzer</translation>
    </message>
    <message>
        <source>the message file could not be read</source>
        <translation>die Nachrichtendatei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>the MIME reader failed (code %1)</source>
        <translation>der MIME-Leser ist gescheitert (Code %1)</translation>
    </message>
    <message>
        <source>Cannot read the article</source>
        <translation>Der Artikel kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The article has no attachment %1: the MIME reader could not be loaded: %2</source>
        <translation>Der Artikel hat keinen Anhang %1: Der MIME-Leser konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>The article has no attachment %1</source>
        <translation>Der Artikel hat keinen Anhang %1</translation>
    </message>
    <message>
        <source>Not enough memory for the attachment</source>
        <translation>Nicht genug Speicher für den Anhang</translation>
    </message>
    <message>
        <source>Cannot read the attachment: %1</source>
        <translation>Der Anhang kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>viewer</source>
        <translation>Anzeigeprogramm</translation>
    </message>
    <message>
        <source>program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>The wait for the program "%1" was cancelled; it is left running.</source>
        <translation>Das Warten auf das Programm „%1“ wurde abgebrochen; es läuft weiter.</translation>
    </message>
    <message>
        <source>Cannot read the file: it kept changing while it was read; only the first %1 messages are listed</source>
        <translation>Die Datei kann nicht gelesen werden: Sie hat sich während des Lesens immer wieder geändert; nur die ersten %1 Nachrichten werden aufgelistet</translation>
    </message>
    <message>
        <source>The last message in %1 was cut short (%2 bytes, left by a program that stopped while writing it); it was moved to %3, where it is kept.</source>
        <translation>Die letzte Nachricht in %1 war abgeschnitten (%2 Bytes, von einem Programm hinterlassen, das beim Schreiben stehen blieb); sie wurde nach %3 verschoben und wird dort aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>TArticleWindow</name>
    <message>
        <source>This article cannot be shown in the article window: %1.
It is opened in the external viewer instead.</source>
        <translation>Dieser Artikel kann im Artikelfenster nicht gezeigt werden: %1.
Er wird stattdessen im externen Anzeigeprogramm geöffnet.</translation>
    </message>
</context>
<context>
    <name>TGuardedApplication</name>
    <message>
        <source>An unexpected error stopped what was asked: %1
The program goes on; save your work.</source>
        <translation>Ein unerwarteter Fehler hat den Auftrag abgebrochen: %1
Das Programm läuft weiter; sichern Sie Ihre Arbeit.</translation>
    </message>
    <message>
        <source>There was not enough memory for what was asked. The program goes on; save your work.</source>
        <translation>Für den Auftrag war nicht genug Speicher frei. Das Programm läuft weiter; sichern Sie Ihre Arbeit.</translation>
    </message>
    <message>
        <source>An unexpected error stopped what was asked. The program goes on; save your work.</source>
        <translation>Ein unerwarteter Fehler hat den Auftrag abgebrochen. Das Programm läuft weiter; sichern Sie Ihre Arbeit.</translation>
    </message>
</context>
<context>
    <name>TKESPApp</name>
    <message>
        <source>A setting was refused; the program starts with its default.
%1</source>
        <translation>Eine Einstellung wurde abgelehnt; das Programm startet mit ihrem Standardwert.
%1</translation>
    </message>
    <message>
        <source>The settings could not be read; the program starts without them.
%1</source>
        <translation>Die Einstellungen konnten nicht gelesen werden; das Programm startet ohne sie.
%1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>A directory named in the settings could not be used; the program goes on without it.
%1</source>
        <translation>Ein in den Einstellungen genanntes Verzeichnis ist nicht nutzbar; das Programm läuft ohne es weiter.
%1</translation>
    </message>
    <message>
        <source>Outgoing Messages</source>
        <translation>Ausgehende Nachrichten</translation>
    </message>
    <message>
        <source>Read marks cannot be kept.
%1

Reading goes on; articles are remembered as read until the program ends.</source>
        <translation>Lesemarken können nicht gespeichert werden.
%1

Das Lesen geht weiter; Artikel gelten bis zum Programmende als gelesen.</translation>
    </message>
    <message>
        <source>Read Marks</source>
        <translation>Lesemarken</translation>
    </message>
    <message>
        <source>The earlier reply packet was kept as %1.</source>
        <translation>Das frühere Antwortpaket wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The packed messages were moved to %1, so the next run starts with empty batches (File &gt; Outgoing Messages can send them again).</source>
        <translation>Die gepackten Nachrichten wurden nach %1 verschoben, der nächste Lauf beginnt also mit leeren Stapeln (Datei &gt; Ausgehende Nachrichten kann sie erneut senden).</translation>
    </message>
    <message>
        <source>The packed messages could not be moved aside and are still in the batches:
%1
The next start will remind you that they were packed once; delete them in File &gt; Outgoing Messages once the packet has gone out.</source>
        <translation>Die gepackten Nachrichten konnten nicht beiseitegelegt werden und liegen noch in den Stapeln:
%1
Der nächste Start erinnert daran, dass sie schon einmal gepackt wurden; löschen Sie sie unter Datei &gt; Ausgehende Nachrichten, sobald das Paket verschickt ist.</translation>
    </message>
    <message>
        <source>Create Reply Packet</source>
        <translation>Antwortpaket erstellen</translation>
    </message>
    <message>
        <source>Do you want to save replies to reply packet?</source>
        <translation>Sollen die Antworten in ein Antwortpaket gespeichert werden?</translation>
    </message>
    <message>
        <source>Your replies are kept in the batches.</source>
        <translation>Ihre Antworten bleiben in den Stapeln erhalten.</translation>
    </message>
    <message>
        <source>The batches %1 and %2 no longer hold your replies (the command may have moved them). Look for them before you leave.</source>
        <translation>Die Stapel %1 und %2 enthalten Ihre Antworten nicht mehr (der Befehl hat sie womöglich verschoben). Suchen Sie sie, bevor Sie das Programm verlassen.</translation>
    </message>
    <message>
        <source>The reply packet could not be built:
%1%2

%3 Mend the cause (the settings are in Preferences) and choose Exit again, or answer No to leave without a reply packet.</source>
        <translation>Das Antwortpaket konnte nicht erstellt werden:
%1%2

%3 Beheben Sie die Ursache (die Einstellungen stehen unter Einstellungen) und wählen Sie erneut Beenden, oder antworten Sie mit Nein, um ohne Antwortpaket zu beenden.</translation>
    </message>
    <message>
        <source>Waiting for the compress command to make the reply packet...</source>
        <translation>Der Packbefehl erstellt das Antwortpaket...</translation>
    </message>
    <message>
        <source>The reply packet was not made:
%1%2

%3 To leave without a reply packet, choose Exit and answer No.</source>
        <translation>Das Antwortpaket wurde nicht erstellt:
%1%2

%3 Um ohne Antwortpaket zu beenden, wählen Sie Beenden und antworten Sie mit Nein.</translation>
    </message>
    <message>
        <source>The reply packet is %1.%2</source>
        <translation>Das Antwortpaket ist %1.%2</translation>
    </message>
    <message>
        <source>The working directory could not be locked; a second Tolvane started with it would not be noticed.
%1</source>
        <translation>Das Arbeitsverzeichnis konnte nicht gesperrt werden; ein zweites Tolvane damit würde nicht bemerkt.
%1</translation>
    </message>
</context>
<context>
    <name>TOutgoingWindow</name>
    <message>
        <source>Outgoing Messages</source>
        <translation>Ausgehende Nachrichten</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(kein Betreff)</translation>
    </message>
    <message>
        <source>The editor could not be started for %1:
%2</source>
        <translation>Der Editor konnte für %1 nicht gestartet werden:
%2</translation>
    </message>
</context>
<context>
    <name>TQtDesktop</name>
    <message>
        <source>The desktop has no program that opens %1.</source>
        <translation>Die Arbeitsumgebung hat kein Programm, das %1 öffnet.</translation>
    </message>
</context>
<context>
    <name>TQtHelpViewer</name>
    <message>
        <source>Cannot find the help file "%1". Looked for:</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden. Gesucht wurde:</translation>
    </message>
    <message>
        <source>Tolvane Help</source>
        <translation>Tolvane-Hilfe</translation>
    </message>
</context>
<context>
    <name>TQtLauncher</name>
    <message>
        <source>Unable to start the program "%1".</source>
        <translation>Das Programm „%1“ kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Unable to start the program "%1": %2.</source>
        <translation>Das Programm „%1“ kann nicht gestartet werden: %2.</translation>
    </message>
</context>
<context>
    <name>TQtPrompter</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1
Path not found.
Please verify the correct path was given.</source>
        <translation>%1
Pfad nicht gefunden.
Bitte prüfen Sie, ob der Pfad richtig angegeben wurde.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tolvane is already running with the working directory %1, and it did not take this request.

Switch to it, or end it first.</source>
        <translation>Tolvane läuft bereits mit dem Arbeitsverzeichnis %1 und hat diese Anfrage nicht angenommen.

Wechseln Sie dorthin oder beenden Sie es zuerst.</translation>
    </message>
</context>
<context>
    <name>tolvane::TAreaListModel</name>
    <message>
        <source>%1 (%2 unread)</source>
        <translation>%1 (%2 ungelesen)</translation>
    </message>
    <message>
        <source>%1 messages</source>
        <translation>%1 Nachrichten</translation>
    </message>
</context>
<context>
    <name>tolvane::TArticleListModel</name>
    <message>
        <source>Unread.</source>
        <translation>Ungelesen.</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Gespeichert.</translation>
    </message>
    <message>
        <source>From %1, 1 line, %2</source>
        <translation>Von %1, 1 Zeile, %2</translation>
    </message>
    <message>
        <source>From %1, %2 lines, %3</source>
        <translation>Von %1, %2 Zeilen, %3</translation>
    </message>
    <message>
        <source>Reply, level %1.</source>
        <translation>Antwort, Ebene %1.</translation>
    </message>
    <message>
        <source>Replies hidden.</source>
        <translation>Antworten ausgeblendet.</translation>
    </message>
</context>
<context>
    <name>tolvane::TArticleWindow</name>
    <message>
        <source>Article text</source>
        <translation>Artikeltext</translation>
    </message>
    <message>
        <source>&amp;Prev</source>
        <translation>&amp;Vorige</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächste</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Spei&amp;chern</translation>
    </message>
    <message>
        <source>&amp;PRep</source>
        <translation>&amp;Posten</translation>
    </message>
    <message>
        <source>&amp;MRep</source>
        <translation>&amp;Mailen</translation>
    </message>
    <message>
        <source>Reply &amp;All</source>
        <translation>&amp;An alle</translation>
    </message>
    <message>
        <source>its text could not be read (%1)</source>
        <translation>sein Text konnte nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>%1, "%2", is shown in the external viewer.</source>
        <translation>%1, „%2“, wird im externen Anzeigeprogramm gezeigt.</translation>
    </message>
    <message>
        <source>%1 is shown in the external viewer.</source>
        <translation>%1 wird im externen Anzeigeprogramm gezeigt.</translation>
    </message>
    <message>
        <source>The viewer could not be started for %1.
%2</source>
        <translation>Das Anzeigeprogramm konnte für %1 nicht gestartet werden.
%2</translation>
    </message>
    <message>
        <source>Save Attachments</source>
        <translation>Anhänge speichern</translation>
    </message>
    <message>
        <source>Open Attachment</source>
        <translation>Anhang öffnen</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Den Ordner %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 gibt es schon.
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>The attachment could not be saved.
%1</source>
        <translation>Der Anhang konnte nicht gespeichert werden.
%1</translation>
    </message>
    <message>
        <source>%1 is incomplete: the attachment breaks off in the article, and what could be read was saved.</source>
        <translation>%1 ist unvollständig: der Anhang bricht im Artikel ab; gespeichert wurde, was sich lesen ließ.</translation>
    </message>
    <message>
        <source>%1 is not opened: %2.
Save it with Save Attachments if you want it.</source>
        <translation>%1 wird nicht geöffnet: %2.
Speichern Sie ihn mit „Anhänge speichern“, wenn Sie ihn brauchen.</translation>
    </message>
    <message>
        <source>The attachment %1 could not be opened.
%2</source>
        <translation>Der Anhang %1 konnte nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>The attachment %1 could not be handed to the desktop.
%2</source>
        <translation>Der Anhang %1 konnte nicht an die Arbeitsumgebung übergeben werden.
%2</translation>
    </message>
    <message>
        <source>The address %1 could not be opened.
%2</source>
        <translation>Die Adresse %1 konnte nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>No open packet or folder holds the article %1.</source>
        <translation>Kein offenes Paket und kein offener Ordner enthält den Artikel %1.</translation>
    </message>
    <message>
        <source>The area has no article %1</source>
        <translation>Der Bereich hat keinen Artikel %1</translation>
    </message>
    <message>
        <source>The article could not be copied into %1.
%2</source>
        <translation>Der Artikel konnte nicht nach %1 kopiert werden.
%2</translation>
    </message>
    <message>
        <source>This article cannot be shown: %1</source>
        <translation>Dieser Artikel kann nicht gezeigt werden: %1</translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 als %2</translation>
    </message>
    <message>
        <source>1 attachment saved to %1</source>
        <translation>1 Anhang in %1 gespeichert</translation>
    </message>
    <message>
        <source>%1 attachments saved to %2</source>
        <translation>%1 Anhänge in %2 gespeichert</translation>
    </message>
    <message>
        <source>%1 -- %2 of %3</source>
        <translation>%1 -- %2 von %3</translation>
    </message>
</context>
<context>
    <name>tolvane::TChildWindow</name>
    <message>
        <source>Cannot find "%1".</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>tolvane::TGroupWindow</name>
    <message>
        <source>Articles</source>
        <translation>Artikel</translation>
    </message>
    <message>
        <source>The area's articles: author, lines and subject</source>
        <translation>Die Artikel des Bereichs: Autor, Zeilen und Betreff</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>&amp;Post</source>
        <translation>&amp;Posten</translation>
    </message>
    <message>
        <source>&amp;Mail</source>
        <translation>&amp;Mail</translation>
    </message>
    <message>
        <source>Reply &amp;All</source>
        <translation>&amp;An alle</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Spei&amp;chern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Post reply to first selected message?</source>
        <translation>Auf die erste gewählte Nachricht öffentlich antworten?</translation>
    </message>
    <message>
        <source>Mail reply to first selected message?</source>
        <translation>Auf die erste gewählte Nachricht per Mail antworten?</translation>
    </message>
    <message>
        <source>No unread articles after this one in %1; back to the first unread one.</source>
        <translation>Nach diesem Artikel gibt es in %1 keine ungelesenen mehr; zurück zum ersten ungelesenen.</translation>
    </message>
    <message>
        <source>The choice could not be saved.
%1</source>
        <translation>Die Wahl konnte nicht gespeichert werden.
%1</translation>
    </message>
</context>
<context>
    <name>tolvane::THelpWindow</name>
    <message>
        <source>Tolvane Help</source>
        <translation>Tolvane-Hilfe</translation>
    </message>
    <message>
        <source>The help file could not be found, so there are no contents to show.</source>
        <translation>Die Hilfedatei wurde nicht gefunden, daher gibt es keinen Inhalt.</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>How to &amp;Use Help</source>
        <translation>&amp;Hilfe benutzen</translation>
    </message>
    <message>
        <source>Go to the contents of the help file.</source>
        <translation>Zum Inhalt der Hilfedatei.</translation>
    </message>
</context>
<context>
    <name>tolvane::TKESPClient</name>
    <message>
        <source>Saving to %1...</source>
        <translation>Wird in %1 gespeichert...</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen...</translation>
    </message>
    <message>
        <source>Save To Folder</source>
        <translation>In Ordner speichern</translation>
    </message>
    <message>
        <source>The article could not be saved to %1.
%2</source>
        <translation>Der Artikel konnte nicht in %1 gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>No unread articles left in %1.</source>
        <translation>In %1 sind keine ungelesenen Artikel mehr.</translation>
    </message>
    <message>
        <source>No unread articles left in %1; on to %2.</source>
        <translation>In %1 sind keine ungelesenen Artikel mehr; weiter mit %2.</translation>
    </message>
    <message>
        <source>No unread articles left in %1 or the areas after it.</source>
        <translation>In %1 und den folgenden Bereichen sind keine ungelesenen Artikel mehr.</translation>
    </message>
    <message>
        <source>The setting could not be saved.
%1</source>
        <translation>Die Einstellung konnte nicht gespeichert werden.
%1</translation>
    </message>
    <message>
        <source>Read On to Unread</source>
        <translation>Weiterlesen bis Ungelesenem</translation>
    </message>
    <message>
        <source>Areas File</source>
        <translation>Bereichsdatei</translation>
    </message>
    <message>
        <source>Zipped Packet</source>
        <translation>Gepacktes Paket</translation>
    </message>
    <message>
        <source>Unpacking %1...</source>
        <translation>%1 wird entpackt...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Packet Notice</source>
        <translation>Paketnotiz</translation>
    </message>
    <message>
        <source>The settings could not be saved.
%1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden.
%1</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>The choice is used now, but could not be kept for the next start.
%1</source>
        <translation>Die Wahl gilt jetzt, konnte aber nicht für den nächsten Start gespeichert werden.
%1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Lesen anhalten</translation>
    </message>
    <message>
        <source>Stop reading the packet's areas</source>
        <translation>Das Lesen der Bereiche des Pakets anhalten</translation>
    </message>
    <message>
        <source>Reading the packet's areas: %1 to go</source>
        <translation>Die Bereiche des Pakets werden gelesen: noch %1</translation>
    </message>
    <message>
        <source>Marking %1 read: %2 of %3 articles</source>
        <translation>%1 wird als gelesen markiert: %2 von %3 Artikeln</translation>
    </message>
    <message>
        <source>Marking %1 read once it is read</source>
        <translation>%1 wird als gelesen markiert, sobald der Bereich eingelesen ist</translation>
    </message>
    <message>
        <source>Search All Areas</source>
        <translation>In allen Bereichen suchen</translation>
    </message>
    <message>
        <source>Searching for "%1"...</source>
        <translation>Suche nach „%1“...</translation>
    </message>
    <message numerus="yes">
        <source>Search -- "%1", %n found</source>
        <translation>
            <numerusform>Suche -- „%1“, %n gefunden</numerusform>
            <numerusform>Suche -- „%1“, %n gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source> (cancelled)</source>
        <translation> (abgebrochen)</translation>
    </message>
    <message>
        <source>1 article saved to %1</source>
        <translation>1 Artikel in %1 gespeichert</translation>
    </message>
    <message>
        <source>%1 articles saved to %2</source>
        <translation>%1 Artikel in %2 gespeichert</translation>
    </message>
    <message>
        <source>1 message waiting</source>
        <translation>1 Nachricht wartet</translation>
    </message>
    <message>
        <source>%1 messages waiting</source>
        <translation>%1 Nachrichten warten</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Einstellungen gespeichert</translation>
    </message>
    <message>
        <source>Some areas could not be searched:</source>
        <translation>Einige Bereiche konnten nicht durchsucht werden:</translation>
    </message>
</context>
<context>
    <name>tolvane::TMainFrame</name>
    <message>
        <source>&amp;Recent Packets</source>
        <translation>&amp;Zuletzt geöffnete Pakete</translation>
    </message>
    <message>
        <source>No packets yet</source>
        <translation>Noch keine Pakete</translation>
    </message>
    <message>
        <source>%1 (%2 unread)</source>
        <translation>%1 (%2 ungelesen)</translation>
    </message>
</context>
<context>
    <name>tolvane::TMsgEditDialog</name>
    <message>
        <source>The message cannot be written: its text file could not be made.
%1

Nothing was kept. Make room, then start the message again.</source>
        <translation>Die Nachricht kann nicht geschrieben werden: ihre Textdatei konnte nicht angelegt werden.
%1

Nichts wurde aufbewahrt. Schaffen Sie Platz und beginnen Sie die Nachricht erneut.</translation>
    </message>
    <message>
        <source>%1

Check the message with Edit Message and Edit Headers before you choose Done.</source>
        <translation>%1

Prüfen Sie die Nachricht mit „Nachricht bearbeiten“ und „Kopfzeilen bearbeiten“, bevor Sie „Fertig“ wählen.</translation>
    </message>
    <message>
        <source>The author of this article asked for replies by mail (Followup-To: poster).

Post a follow-up to %1 all the same?</source>
        <translation>Der Autor dieses Artikels bittet um Antworten per Mail (Followup-To: poster).

Trotzdem eine Folgenachricht an %1 senden?</translation>
    </message>
    <message>
        <source>The message cannot be written: its header file could not be made.
%1

Nothing was kept. Make room, then start the message again.</source>
        <translation>Die Nachricht kann nicht geschrieben werden: ihre Kopfzeilendatei konnte nicht angelegt werden.
%1

Nichts wurde aufbewahrt. Schaffen Sie Platz und beginnen Sie die Nachricht erneut.</translation>
    </message>
    <message>
        <source>Discard the message you wrote?</source>
        <translation>Die geschriebene Nachricht verwerfen?</translation>
    </message>
    <message>
        <source>%1

The message stays open; choose Done to send it, or make room and Cancel again.</source>
        <translation>%1

Die Nachricht bleibt offen; wählen Sie „Fertig“, um sie zu senden, oder schaffen Sie Platz und brechen Sie erneut ab.</translation>
    </message>
    <message>
        <source>The editor could not be started for %1:
%2</source>
        <translation>Der Editor konnte für %1 nicht gestartet werden:
%2</translation>
    </message>
    <message>
        <source>There is no message text yet. Choose Edit Message, write the message and save it, then choose Done.</source>
        <translation>Es gibt noch keinen Nachrichtentext. Wählen Sie „Nachricht bearbeiten“, schreiben und speichern Sie die Nachricht und wählen Sie dann „Fertig“.</translation>
    </message>
    <message>
        <source>The message could not be added to the news batch:
%1

Nothing was added and the message is kept. Mend the cause and choose Done again, or Cancel to drop the message.</source>
        <translation>Die Nachricht konnte nicht an den News-Stapel angehängt werden:
%1

Nichts wurde angehängt, die Nachricht bleibt erhalten. Beheben Sie die Ursache und wählen Sie erneut „Fertig“, oder „Abbrechen“, um die Nachricht zu verwerfen.</translation>
    </message>
    <message>
        <source>The message could not be added to the mail batch:
%1

Nothing was added and the message is kept. Mend the cause and choose Done again, or Cancel to drop the message.</source>
        <translation>Die Nachricht konnte nicht an den Mail-Stapel angehängt werden:
%1

Nichts wurde angehängt, die Nachricht bleibt erhalten. Beheben Sie die Ursache und wählen Sie erneut „Fertig“, oder „Abbrechen“, um die Nachricht zu verwerfen.</translation>
    </message>
    <message>
        <source>Your message was added. %1</source>
        <translation>Ihre Nachricht wurde angehängt. %1</translation>
    </message>
    <message>
        <source>Follow-up added to %1</source>
        <translation>Folgebeitrag an %1 angehängt</translation>
    </message>
    <message>
        <source>Mail added to %1</source>
        <translation>Mail an %1 angehängt</translation>
    </message>
    <message>
        <source>Your address for From can be set in Preferences.</source>
        <translation>Ihre Absenderadresse lässt sich unter Einstellungen festlegen.</translation>
    </message>
</context>
<context>
    <name>tolvane::TNoticeWindow</name>
    <message>
        <source>Packet notice</source>
        <translation>Paketnotiz</translation>
    </message>
</context>
<context>
    <name>tolvane::TOutgoingWindow</name>
    <message>
        <source>Waiting messages</source>
        <translation>Wartende Nachrichten</translation>
    </message>
    <message>
        <source>Sent folders</source>
        <translation>Gesendet-Ordner</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansehen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Send &amp;Again</source>
        <translation>&amp;Erneut senden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>%1 UTC	%2 news, %3 mail</source>
        <translation>%1 UTC	%2 News, %3 Mail</translation>
    </message>
    <message>
        <source>No message is waiting to be packed.</source>
        <translation>Keine Nachricht wartet darauf, gepackt zu werden.</translation>
    </message>
    <message>
        <source>1 message waits to be packed at Exit.</source>
        <translation>1 Nachricht wird beim Beenden gepackt.</translation>
    </message>
    <message>
        <source>%1 messages wait to be packed at Exit.</source>
        <translation>%1 Nachrichten werden beim Beenden gepackt.</translation>
    </message>
    <message>
        <source>Sent folders (earlier packets):</source>
        <translation>Gesendet-Ordner (frühere Pakete):</translation>
    </message>
    <message>
        <source>The message could not be made ready for the editor:
%1</source>
        <translation>Die Nachricht konnte nicht für den Editor vorbereitet werden:
%1</translation>
    </message>
    <message>
        <source>The edited message was not written back:
%1

Your edited text is kept in %2 and %3.</source>
        <translation>Die bearbeitete Nachricht wurde nicht zurückgeschrieben:
%1

Ihr bearbeiteter Text liegt in %2 und %3.</translation>
    </message>
    <message>
        <source>Delete the message "%1" to %2? It will not be sent.</source>
        <translation>Die Nachricht „%1“ an %2 löschen? Sie wird dann nicht gesendet.</translation>
    </message>
    <message>
        <source>The message was not deleted:
%1</source>
        <translation>Die Nachricht wurde nicht gelöscht:
%1</translation>
    </message>
    <message>
        <source>The messages of %1 could not all be put back:
%2</source>
        <translation>Die Nachrichten aus %1 konnten nicht alle zurückgelegt werden:
%2</translation>
    </message>
    <message>
        <source>The messages of %1 wait in the batches again and go out with the next packet.</source>
        <translation>Die Nachrichten aus %1 warten wieder in den Stapeln und gehen mit dem nächsten Paket hinaus.</translation>
    </message>
</context>
<context>
    <name>tolvane::TPacketWindow</name>
    <message>
        <source>Areas</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>The packet's news and mail areas with their message counts</source>
        <translation>Die News- und Mail-Bereiche des Pakets mit ihrer Nachrichtenzahl</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>News and Mail Groups</source>
        <translation>News- und Mail-Gruppen</translation>
    </message>
    <message>
        <source>News and Mail Groups -- %1</source>
        <translation>News- und Mail-Gruppen -- %1</translation>
    </message>
</context>
<context>
    <name>tolvane::TSearchHitsModel</name>
    <message>
        <source>In %1, from %2, %3</source>
        <translation>In %1, von %2, %3</translation>
    </message>
</context>
<context>
    <name>tolvane::TSearchResultsWindow</name>
    <message>
        <source>Articles found</source>
        <translation>Gefundene Artikel</translation>
    </message>
    <message>
        <source>The articles found: area, author, lines and subject</source>
        <translation>Die gefundenen Artikel: Bereich, Verfasser, Zeilen und Betreff</translation>
    </message>
</context>
<context>
    <name>tolvane::TWorkProgress</name>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
</context>
</TS>