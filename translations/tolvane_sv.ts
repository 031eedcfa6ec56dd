<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Reads offline Usenet news and mail packets and writes replies.

PATH is opened by its kind: a file named AREAS... is a packet's areas file, a folder opens its areas
file, a .zip, .tar.gz or .tgz file is a zipped packet (unpacked into a folder of its own), and any
other file is a mailbox folder.</source>
        <translation>Läser Usenet-nyheter och e-postpaket offline och skriver svar.

PATH öppnas efter sin sort: en fil som heter AREAS... är ett pakets områdesfil, en mapp öppnar sin
områdesfil, en .zip-, .tar.gz- eller .tgz-fil är ett packat paket (uppackat i en egen mapp), och
varje annan fil är en brevlådemapp.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Visar den här hjälpen.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Visar versionen.</translation>
    </message>
    <message>
        <source>The packet, areas file or mailbox folder to open.</source>
        <translation>Paketet, områdesfilen eller brevlådemappen som ska öppnas.</translation>
    </message>
    <message>
        <source>Only one PATH may be given.</source>
        <translation>Bara en PATH får anges.</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Avbryt</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Klar</translation>
    </message>
    <message>
        <source>&amp;Edit Message</source>
        <translation>&amp;Redigera meddelande</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Sök &amp;nästa</translation>
    </message>
    <message>
        <source>&amp;Groups:</source>
        <translation>&amp;Grupper:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Subject:</source>
        <translation>Ä&amp;mne:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Till:</translation>
    </message>
    <message>
        <source>About Tolvane</source>
        <translation>Om Tolvane</translation>
    </message>
    <message>
        <source>Compress Command:</source>
        <translation>Packningskommando:</translation>
    </message>
    <message>
        <source>Create News Message</source>
        <translation>Skriv nyhetsinlägg</translation>
    </message>
    <message>
        <source>Edit &amp;Headers</source>
        <translation>Redigera &amp;huvuden</translation>
    </message>
    <message>
        <source>Editor:</source>
        <translation>Redigerare:</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Sök efter:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Sök</translation>
    </message>
    <message>
        <source>Free software under the GNU General</source>
        <translation>Fri programvara under GNU General</translation>
    </message>
    <message>
        <source>It comes with ABSOLUTELY NO WARRANTY.</source>
        <translation>Den levereras UTAN NÅGON SOM HELST GARANTI.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meddelande</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Public License, version 3 or later.</source>
        <translation>Public License, version 3 eller senare.</translation>
    </message>
    <message>
        <source>Reply Directory:</source>
        <translation>Svarskatalog:</translation>
    </message>
    <message>
        <source>Send Mail</source>
        <translation>Skicka e-post</translation>
    </message>
    <message>
        <source>Signature File:</source>
        <translation>Signaturfil:</translation>
    </message>
    <message>
        <source>Startup Directory:</source>
        <translation>Startkatalog:</translation>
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
        <translation>Visare:</translation>
    </message>
    <message>
        <source>Working directory:</source>
        <translation>Arbetskatalog:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adress:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Namn:</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>Organisation:</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Om...</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Överlappande</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Stäng</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Innehåll</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiera</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Redigera</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arkiv</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Sök...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjälp</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation>&amp;Använda hjälpen</translation>
    </message>
    <message>
        <source>&amp;Next Window</source>
        <translation>&amp;Nästa fönster</translation>
    </message>
    <message>
        <source>&amp;Open Areas File...</source>
        <translation>Ö&amp;ppna områdesfil...</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>A&amp;lternativ</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Inställningar...</translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>&amp;Spara inställningar</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>Sida vid &amp;sida</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fönster</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>Ordna &amp;ikoner</translation>
    </message>
    <message>
        <source>C&amp;lose All</source>
        <translation>S&amp;täng alla</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>A&amp;vsluta</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Sök &amp;nästa</translation>
    </message>
    <message>
        <source>Fixed Font</source>
        <translation>Fast teckenbredd</translation>
    </message>
    <message>
        <source>Open &amp;Folder...</source>
        <translation>Öppna &amp;mapp...</translation>
    </message>
    <message>
        <source>Save &amp;Attachments...</source>
        <translation>Spara &amp;bilagor...</translation>
    </message>
    <message>
        <source>&amp;Article</source>
        <translation>Ar&amp;tikel</translation>
    </message>
    <message>
        <source>&amp;Next Unread</source>
        <translation>&amp;Nästa olästa</translation>
    </message>
    <message>
        <source>Mark &amp;Area Read</source>
        <translation>Markera områ&amp;det som läst</translation>
    </message>
    <message>
        <source>Mark &amp;Read</source>
        <translation>Markera som &amp;läst</translation>
    </message>
    <message>
        <source>Mark &amp;Unread</source>
        <translation>Markera som &amp;oläst</translation>
    </message>
    <message>
        <source>Outgoing &amp;Messages</source>
        <translation>Utgående m&amp;eddelanden</translation>
    </message>
    <message>
        <source>Read On to &amp;Unread</source>
        <translation>Läs vidare till &amp;oläst</translation>
    </message>
    <message>
        <source>&amp;View in Viewer</source>
        <translation>Visa i e&amp;xtern visare</translation>
    </message>
    <message>
        <source>&amp;Wrap Long Lines</source>
        <translation>&amp;Radbryt långa rader</translation>
    </message>
    <message>
        <source>All &amp;Headers</source>
        <translation>Alla &amp;huvudrader</translation>
    </message>
    <message>
        <source>Open A&amp;ttachment...</source>
        <translation>Öppna bi&amp;laga...</translation>
    </message>
</context>
<context>
    <name>TGuardedApplication</name>
    <message>
        <source>An unexpected error stopped what was asked: %1
The program goes on; save your work.</source>
        <translation>Ett oväntat fel stoppade det som begärdes: %1
Programmet fortsätter; spara ditt arbete.</translation>
    </message>
    <message>
        <source>There was not enough memory for what was asked. The program goes on; save your work.</source>
        <translation>Det fanns inte tillräckligt med minne för det som begärdes. Programmet fortsätter; spara ditt arbete.</translation>
    </message>
    <message>
        <source>An unexpected error stopped what was asked. The program goes on; save your work.</source>
        <translation>Ett oväntat fel stoppade det som begärdes. Programmet fortsätter; spara ditt arbete.</translation>
    </message>
</context>
<context>
    <name>TQtHelpViewer</name>
    <message>
        <source>Cannot find the help file "%1". Looked for:</source>
        <translation>Hittar inte hjälpfilen ”%1”. Letade efter:</translation>
    </message>
    <message>
        <source>Tolvane Help</source>
        <translation>Tolvane-hjälp</translation>
    </message>
</context>
<context>
    <name>TQtLauncher</name>
    <message>
        <source>Unable to start the program "%1".</source>
        <translation>Kan inte starta programmet ”%1”.</translation>
    </message>
    <message>
        <source>Unable to start the program "%1": %2.</source>
        <translation>Kan inte starta programmet ”%1”: %2.</translation>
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
        <translation>&amp;Nej</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Avbryt</translation>
    </message>
    <message>
        <source>%1
Path not found.
Please verify the correct path was given.</source>
        <translation>%1
Sökvägen hittades inte.
Kontrollera att rätt sökväg angavs.</translation>
    </message>
</context>
<context>
    <name>tolvane::TAreaListModel</name>
    <message>
        <source>%1 messages</source>
        <translation>%1 meddelanden</translation>
    </message>
</context>
<context>
    <name>tolvane::TArticleListModel</name>
    <message>
        <source>Unread.</source>
        <translation>Oläst.</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Sparad.</translation>
    </message>
    <message>
        <source>From %1, 1 line, %2</source>
        <translation>Från %1, 1 rad, %2</translation>
    </message>
    <message>
        <source>From %1, %2 lines, %3</source>
        <translation>Från %1, %2 rader, %3</translation>
    </message>
</context>
<context>
    <name>tolvane::TArticleWindow</name>
    <message>
        <source>Article text</source>
        <translation>Artikeltext</translation>
    </message>
</context>
<context>
    <name>tolvane::TChildWindow</name>
    <message>
        <source>Cannot find "%1".</source>
        <translation>Hittar inte ”%1”.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Sök</translation>
    </message>
</context>
<context>
    <name>tolvane::TGroupWindow</name>
    <message>
        <source>Articles</source>
        <translation>Artiklar</translation>
    </message>
    <message>
        <source>The area's articles: author, lines and subject</source>
        <translation>Områdets artiklar: författare, rader och ämne</translation>
    </message>
</context>
<context>
    <name>tolvane::TNoticeWindow</name>
    <message>
        <source>Packet notice</source>
        <translation>Paketmeddelande</translation>
    </message>
</context>
<context>
    <name>tolvane::TKESPClient</name>
    <message>
        <source>Stop Reading</source>
        <translation>Sluta läsa</translation>
    </message>
    <message>
        <source>Stop reading the packet&apos;s areas</source>
        <translation>Sluta läsa paketets områden</translation>
    </message>
    <message>
        <source>Reading the packet&apos;s areas: %1 to go</source>
        <translation>Läser paketets områden: %1 kvar</translation>
    </message>
</context>
<context>
    <name>tolvane::TPacketWindow</name>
    <message>
        <source>Areas</source>
        <translation>Områden</translation>
    </message>
    <message>
        <source>The packet's news and mail areas with their message counts</source>
        <translation>Paketets nyhets- och e-postområden med antal meddelanden</translation>
    </message>
</context>
</TS>