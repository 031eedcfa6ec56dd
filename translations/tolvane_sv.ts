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
</context>
</TS>