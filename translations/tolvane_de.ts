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

%3 Choose Exit again to make it, or answer No to leave without a reply packet.</source>
        <translation>Das Antwortpaket wurde nicht erstellt:
%1%2

%3 Wählen Sie erneut Beenden, um es zu erstellen, oder antworten Sie mit Nein, um ohne Antwortpaket zu beenden.</translation>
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