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
    <message>
        <source>&amp;Match case</source>
        <translation>Skiftläges&amp;känslig</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>Sök &amp;nu</translation>
    </message>
    <message>
        <source>&amp;Whole articles</source>
        <translation>&amp;Hela artiklar</translation>
    </message>
    <message>
        <source>Au&amp;thors</source>
        <translation>&amp;Författare</translation>
    </message>
    <message>
        <source>S&amp;ubjects</source>
        <translation>Ä&amp;mnen</translation>
    </message>
    <message>
        <source>Search All Areas</source>
        <translation>Sök i alla områden</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Bläddra...</translation>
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
    <message>
        <source>Search &amp;All Areas...</source>
        <translation>Sök i &amp;alla områden...</translation>
    </message>
    <message>
        <source>&amp;Threads</source>
        <translation>&amp;Trådar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visa</translation>
    </message>
    <message>
        <source>Sort by &amp;Author</source>
        <translation>Sortera efter &amp;författare</translation>
    </message>
    <message>
        <source>Sort by &amp;Date</source>
        <translation>Sortera efter &amp;datum</translation>
    </message>
    <message>
        <source>Sort by &amp;Lines</source>
        <translation>Sortera efter &amp;rader</translation>
    </message>
    <message>
        <source>Sort by &amp;Subject</source>
        <translation>Sortera efter ä&amp;mne</translation>
    </message>
    <message>
        <source>S&amp;how All</source>
        <translation>Visa &amp;alla</translation>
    </message>
    <message>
        <source>Show &amp;Unread Only</source>
        <translation>Visa bara &amp;olästa</translation>
    </message>
</context>
<context>
    <name>TArticleWindow</name>
    <message>
        <source>This article cannot be shown in the article window: %1.
It is opened in the external viewer instead.</source>
        <translation>Artikeln kan inte visas i artikelfönstret: %1.
Den öppnas i den externa visaren i stället.</translation>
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
    <name>TKESPApp</name>
    <message>
        <source>A setting was refused; the program starts with its default.
%1</source>
        <translation>En inställning avvisades; programmet startar med dess standardvärde.
%1</translation>
    </message>
    <message>
        <source>The settings could not be read; the program starts without them.
%1</source>
        <translation>Inställningarna kunde inte läsas; programmet startar utan dem.
%1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>A directory named in the settings could not be used; the program goes on without it.
%1</source>
        <translation>En katalog som nämns i inställningarna kunde inte användas; programmet fortsätter utan den.
%1</translation>
    </message>
    <message>
        <source>Outgoing Messages</source>
        <translation>Utgående meddelanden</translation>
    </message>
    <message>
        <source>Read marks cannot be kept.
%1

Reading goes on; articles are remembered as read until the program ends.</source>
        <translation>Läsmarkeringar kan inte sparas.
%1

Läsningen fortsätter; artiklar räknas som lästa tills programmet avslutas.</translation>
    </message>
    <message>
        <source>Read Marks</source>
        <translation>Läsmarkeringar</translation>
    </message>
    <message>
        <source>The earlier reply packet was kept as %1.</source>
        <translation>Det tidigare svarspaketet sparades som %1.</translation>
    </message>
    <message>
        <source>The packed messages were moved to %1, so the next run starts with empty batches (File &gt; Outgoing Messages can send them again).</source>
        <translation>De packade meddelandena flyttades till %1, så nästa körning börjar med tomma buntar (Arkiv &gt; Utgående meddelanden kan skicka dem igen).</translation>
    </message>
    <message>
        <source>The packed messages could not be moved aside and are still in the batches:
%1
The next start will remind you that they were packed once; delete them in File &gt; Outgoing Messages once the packet has gone out.</source>
        <translation>De packade meddelandena kunde inte flyttas undan och ligger kvar i buntarna:
%1
Nästa start påminner om att de redan packats en gång; ta bort dem i Arkiv &gt; Utgående meddelanden när paketet har skickats.</translation>
    </message>
    <message>
        <source>Create Reply Packet</source>
        <translation>Skapa svarspaket</translation>
    </message>
    <message>
        <source>Do you want to save replies to reply packet?</source>
        <translation>Vill du spara svaren i ett svarspaket?</translation>
    </message>
    <message>
        <source>Your replies are kept in the batches.</source>
        <translation>Dina svar finns kvar i buntarna.</translation>
    </message>
    <message>
        <source>The batches %1 and %2 no longer hold your replies (the command may have moved them). Look for them before you leave.</source>
        <translation>Buntarna %1 och %2 innehåller inte längre dina svar (kommandot kan ha flyttat dem). Leta upp dem innan du avslutar.</translation>
    </message>
    <message>
        <source>The reply packet could not be built:
%1%2

%3 Mend the cause (the settings are in Preferences) and choose Exit again, or answer No to leave without a reply packet.</source>
        <translation>Svarspaketet kunde inte byggas:
%1%2

%3 Åtgärda orsaken (inställningarna finns under Inställningar) och välj Avsluta igen, eller svara Nej för att avsluta utan svarspaket.</translation>
    </message>
    <message>
        <source>Waiting for the compress command to make the reply packet...</source>
        <translation>Packningskommandot gör svarspaketet...</translation>
    </message>
    <message>
        <source>The reply packet was not made:
%1%2

%3 Choose Exit again to make it, or answer No to leave without a reply packet.</source>
        <translation>Svarspaketet gjordes inte:
%1%2

%3 Välj Avsluta igen för att göra det, eller svara Nej för att avsluta utan svarspaket.</translation>
    </message>
    <message>
        <source>The reply packet is %1.%2</source>
        <translation>Svarspaketet är %1.%2</translation>
    </message>
    <message>
        <source>The working directory could not be locked; a second Tolvane started with it would not be noticed.
%1</source>
        <translation>Arbetskatalogen kunde inte låsas; ett andra Tolvane som startas med den skulle inte märkas.
%1</translation>
    </message>
</context>
<context>
    <name>TOutgoingWindow</name>
    <message>
        <source>Outgoing Messages</source>
        <translation>Utgående meddelanden</translation>
    </message>
    <message>
        <source>(no subject)</source>
        <translation>(inget ämne)</translation>
    </message>
    <message>
        <source>The editor could not be started for %1:
%2</source>
        <translation>Redigeraren kunde inte startas för %1:
%2</translation>
    </message>
</context>
<context>
    <name>TQtDesktop</name>
    <message>
        <source>The desktop has no program that opens %1.</source>
        <translation>Skrivbordsmiljön har inget program som öppnar %1.</translation>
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
    <name>main</name>
    <message>
        <source>Tolvane is already running with the working directory %1, and it did not take this request.

Switch to it, or end it first.</source>
        <translation>Tolvane körs redan med arbetskatalogen %1 och tog inte emot den här begäran.

Gå över till det, eller avsluta det först.</translation>
    </message>
</context>
<context>
    <name>tolvane::TAreaListModel</name>
    <message>
        <source>%1 (%2 unread)</source>
        <translation>%1 (%2 olästa)</translation>
    </message>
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
    <message>
        <source>Reply, level %1.</source>
        <translation>Svar, nivå %1.</translation>
    </message>
    <message>
        <source>Replies hidden.</source>
        <translation>Svar dolda.</translation>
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
        <translation>&amp;Bakåt</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;täng</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nästa</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Spara</translation>
    </message>
    <message>
        <source>&amp;PRep</source>
        <translation>&amp;Posta</translation>
    </message>
    <message>
        <source>&amp;MRep</source>
        <translation>&amp;Mejla</translation>
    </message>
    <message>
        <source>Reply &amp;All</source>
        <translation>Svara &amp;alla</translation>
    </message>
    <message>
        <source>its text could not be read (%1)</source>
        <translation>dess text kunde inte läsas (%1)</translation>
    </message>
    <message>
        <source>%1, "%2", is shown in the external viewer.</source>
        <translation>%1, ”%2”, visas i den externa visaren.</translation>
    </message>
    <message>
        <source>%1 is shown in the external viewer.</source>
        <translation>%1 visas i den externa visaren.</translation>
    </message>
    <message>
        <source>The viewer could not be started for %1.
%2</source>
        <translation>Visaren kunde inte startas för %1.
%2</translation>
    </message>
    <message>
        <source>Save Attachments</source>
        <translation>Spara bilagor</translation>
    </message>
    <message>
        <source>Open Attachment</source>
        <translation>Öppna bilaga</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Mappen %1 finns inte.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 finns redan.
Vill du ersätta den?</translation>
    </message>
    <message>
        <source>The attachment could not be saved.
%1</source>
        <translation>Bilagan kunde inte sparas.
%1</translation>
    </message>
    <message>
        <source>%1 is incomplete: the attachment breaks off in the article, and what could be read was saved.</source>
        <translation>%1 är ofullständig: bilagan bryts av i artikeln, och det som kunde läsas sparades.</translation>
    </message>
    <message>
        <source>%1 is not opened: %2.
Save it with Save Attachments if you want it.</source>
        <translation>%1 öppnas inte: %2.
Spara den med Spara bilagor om du vill ha den.</translation>
    </message>
    <message>
        <source>The attachment %1 could not be opened.
%2</source>
        <translation>Bilagan %1 kunde inte öppnas.
%2</translation>
    </message>
    <message>
        <source>The attachment %1 could not be handed to the desktop.
%2</source>
        <translation>Bilagan %1 kunde inte lämnas till skrivbordsmiljön.
%2</translation>
    </message>
    <message>
        <source>The address %1 could not be opened.
%2</source>
        <translation>Adressen %1 kunde inte öppnas.
%2</translation>
    </message>
    <message>
        <source>No open packet or folder holds the article %1.</source>
        <translation>Inget öppet paket eller öppen mapp innehåller artikeln %1.</translation>
    </message>
    <message>
        <source>The area has no article %1</source>
        <translation>Området har ingen artikel %1</translation>
    </message>
    <message>
        <source>The article could not be copied into %1.
%2</source>
        <translation>Artikeln kunde inte kopieras till %1.
%2</translation>
    </message>
    <message>
        <source>This article cannot be shown: %1</source>
        <translation>Artikeln kan inte visas: %1</translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 som %2</translation>
    </message>
    <message>
        <source>1 attachment saved to %1</source>
        <translation>1 bilaga sparad i %1</translation>
    </message>
    <message>
        <source>%1 attachments saved to %2</source>
        <translation>%1 bilagor sparade i %2</translation>
    </message>
    <message>
        <source>%1 -- %2 of %3</source>
        <translation>%1 -- %2 av %3</translation>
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
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Läs</translation>
    </message>
    <message>
        <source>&amp;Post</source>
        <translation>&amp;Posta</translation>
    </message>
    <message>
        <source>&amp;Mail</source>
        <translation>&amp;Mejla</translation>
    </message>
    <message>
        <source>Reply &amp;All</source>
        <translation>Svara &amp;alla</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Spara</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;täng</translation>
    </message>
    <message>
        <source>Post reply to first selected message?</source>
        <translation>Svara med ett inlägg på det första valda meddelandet?</translation>
    </message>
    <message>
        <source>Mail reply to first selected message?</source>
        <translation>Svara per e-post på det första valda meddelandet?</translation>
    </message>
    <message>
        <source>No unread articles after this one in %1; back to the first unread one.</source>
        <translation>Inga olästa artiklar efter den här i %1; tillbaka till den första olästa.</translation>
    </message>
    <message>
        <source>The choice could not be saved.
%1</source>
        <translation>Valet kunde inte sparas.
%1</translation>
    </message>
</context>
<context>
    <name>tolvane::THelpWindow</name>
    <message>
        <source>Tolvane Help</source>
        <translation>Tolvane-hjälp</translation>
    </message>
    <message>
        <source>The help file could not be found, so there are no contents to show.</source>
        <translation>Hjälpfilen hittades inte, så det finns inget innehåll att visa.</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigering</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Innehåll</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Bakåt</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Framåt</translation>
    </message>
    <message>
        <source>How to &amp;Use Help</source>
        <translation>&amp;Använda hjälpen</translation>
    </message>
    <message>
        <source>Go to the contents of the help file.</source>
        <translation>Gå till hjälpfilens innehåll.</translation>
    </message>
</context>
<context>
    <name>tolvane::TKESPClient</name>
    <message>
        <source>Saving to %1...</source>
        <translation>Sparar i %1...</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Läser %1...</translation>
    </message>
    <message>
        <source>Save To Folder</source>
        <translation>Spara i mapp</translation>
    </message>
    <message>
        <source>The article could not be saved to %1.
%2</source>
        <translation>Artikeln kunde inte sparas i %1.
%2</translation>
    </message>
    <message>
        <source>No unread articles left in %1.</source>
        <translation>Inga olästa artiklar kvar i %1.</translation>
    </message>
    <message>
        <source>No unread articles left in %1; on to %2.</source>
        <translation>Inga olästa artiklar kvar i %1; vidare till %2.</translation>
    </message>
    <message>
        <source>No unread articles left in %1 or the areas after it.</source>
        <translation>Inga olästa artiklar kvar i %1 eller områdena efter det.</translation>
    </message>
    <message>
        <source>The setting could not be saved.
%1</source>
        <translation>Inställningen kunde inte sparas.
%1</translation>
    </message>
    <message>
        <source>Read On to Unread</source>
        <translation>Läs vidare till oläst</translation>
    </message>
    <message>
        <source>Areas File</source>
        <translation>Områdesfil</translation>
    </message>
    <message>
        <source>Zipped Packet</source>
        <translation>Packat paket</translation>
    </message>
    <message>
        <source>Unpacking %1...</source>
        <translation>Packar upp %1...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Packet Notice</source>
        <translation>Paketmeddelande</translation>
    </message>
    <message>
        <source>The settings could not be saved.
%1</source>
        <translation>Inställningarna kunde inte sparas.
%1</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Spara inställningar</translation>
    </message>
    <message>
        <source>The choice is used now, but could not be kept for the next start.
%1</source>
        <translation>Valet gäller nu men kunde inte sparas till nästa start.
%1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Sluta läsa</translation>
    </message>
    <message>
        <source>Stop reading the packet's areas</source>
        <translation>Sluta läsa paketets områden</translation>
    </message>
    <message>
        <source>Reading the packet's areas: %1 to go</source>
        <translation>Läser paketets områden: %1 kvar</translation>
    </message>
    <message>
        <source>Marking %1 read: %2 of %3 articles</source>
        <translation>Markerar %1 som läst: %2 av %3 artiklar</translation>
    </message>
    <message>
        <source>Marking %1 read once it is read</source>
        <translation>Markerar %1 som läst så snart området är inläst</translation>
    </message>
    <message>
        <source>Search All Areas</source>
        <translation>Sök i alla områden</translation>
    </message>
    <message>
        <source>Searching for "%1"...</source>
        <translation>Söker efter ”%1”...</translation>
    </message>
    <message numerus="yes">
        <source>Search -- "%1", %n found</source>
        <translation>
            <numerusform>Sökning -- ”%1”, %n hittad</numerusform>
            <numerusform>Sökning -- ”%1”, %n hittade</numerusform>
        </translation>
    </message>
    <message>
        <source> (cancelled)</source>
        <translation> (avbruten)</translation>
    </message>
    <message>
        <source>1 article saved to %1</source>
        <translation>1 artikel sparad i %1</translation>
    </message>
    <message>
        <source>%1 articles saved to %2</source>
        <translation>%1 artiklar sparade i %2</translation>
    </message>
    <message>
        <source>1 message waiting</source>
        <translation>1 meddelande väntar</translation>
    </message>
    <message>
        <source>%1 messages waiting</source>
        <translation>%1 meddelanden väntar</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>Inställningarna sparade</translation>
    </message>
</context>
<context>
    <name>tolvane::TMainFrame</name>
    <message>
        <source>&amp;Recent Packets</source>
        <translation>Se&amp;naste paket</translation>
    </message>
    <message>
        <source>No packets yet</source>
        <translation>Inga paket än</translation>
    </message>
    <message>
        <source>%1 (%2 unread)</source>
        <translation>%1 (%2 olästa)</translation>
    </message>
</context>
<context>
    <name>tolvane::TMsgEditDialog</name>
    <message>
        <source>The message cannot be written: its text file could not be made.
%1

Nothing was kept. Make room, then start the message again.</source>
        <translation>Meddelandet kan inte skrivas: dess textfil kunde inte skapas.
%1

Inget sparades. Frigör utrymme och börja sedan om meddelandet.</translation>
    </message>
    <message>
        <source>%1

Check the message with Edit Message and Edit Headers before you choose Done.</source>
        <translation>%1

Kontrollera meddelandet med Redigera meddelande och Redigera huvuden innan du väljer Klar.</translation>
    </message>
    <message>
        <source>The author of this article asked for replies by mail (Followup-To: poster).

Post a follow-up to %1 all the same?</source>
        <translation>Artikelns författare har bett om svar per e-post (Followup-To: poster).

Skicka ändå ett svarsinlägg till %1?</translation>
    </message>
    <message>
        <source>The message cannot be written: its header file could not be made.
%1

Nothing was kept. Make room, then start the message again.</source>
        <translation>Meddelandet kan inte skrivas: dess huvudfil kunde inte skapas.
%1

Inget sparades. Frigör utrymme och börja sedan om meddelandet.</translation>
    </message>
    <message>
        <source>Discard the message you wrote?</source>
        <translation>Kasta meddelandet du skrev?</translation>
    </message>
    <message>
        <source>%1

The message stays open; choose Done to send it, or make room and Cancel again.</source>
        <translation>%1

Meddelandet förblir öppet; välj Klar för att skicka det, eller frigör utrymme och avbryt igen.</translation>
    </message>
    <message>
        <source>The editor could not be started for %1:
%2</source>
        <translation>Redigeraren kunde inte startas för %1:
%2</translation>
    </message>
    <message>
        <source>There is no message text yet. Choose Edit Message, write the message and save it, then choose Done.</source>
        <translation>Det finns ingen meddelandetext än. Välj Redigera meddelande, skriv och spara meddelandet och välj sedan Klar.</translation>
    </message>
    <message>
        <source>The message could not be added to the news batch:
%1

Nothing was added and the message is kept. Mend the cause and choose Done again, or Cancel to drop the message.</source>
        <translation>Meddelandet kunde inte läggas till i nyhetsbunten:
%1

Inget lades till och meddelandet finns kvar. Åtgärda orsaken och välj Klar igen, eller Avbryt för att kasta meddelandet.</translation>
    </message>
    <message>
        <source>The message could not be added to the mail batch:
%1

Nothing was added and the message is kept. Mend the cause and choose Done again, or Cancel to drop the message.</source>
        <translation>Meddelandet kunde inte läggas till i e-postbunten:
%1

Inget lades till och meddelandet finns kvar. Åtgärda orsaken och välj Klar igen, eller Avbryt för att kasta meddelandet.</translation>
    </message>
    <message>
        <source>Your message was added. %1</source>
        <translation>Ditt meddelande lades till. %1</translation>
    </message>
    <message>
        <source>Follow-up added to %1</source>
        <translation>Svarsinlägg tillagt i %1</translation>
    </message>
    <message>
        <source>Mail added to %1</source>
        <translation>E-brev tillagt i %1</translation>
    </message>
    <message>
        <source>Your address for From can be set in Preferences.</source>
        <translation>Din avsändaradress kan anges under Inställningar.</translation>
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
    <name>tolvane::TOutgoingWindow</name>
    <message>
        <source>Waiting messages</source>
        <translation>Väntande meddelanden</translation>
    </message>
    <message>
        <source>Sent folders</source>
        <translation>Skickat-mappar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visa</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Redigera</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Ta bort</translation>
    </message>
    <message>
        <source>Send &amp;Again</source>
        <translation>Skicka &amp;igen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Stäng</translation>
    </message>
    <message>
        <source>%1 UTC	%2 news, %3 mail</source>
        <translation>%1 UTC	%2 inlägg, %3 e-brev</translation>
    </message>
    <message>
        <source>No message is waiting to be packed.</source>
        <translation>Inget meddelande väntar på att packas.</translation>
    </message>
    <message>
        <source>1 message waits to be packed at Exit.</source>
        <translation>1 meddelande packas vid Avsluta.</translation>
    </message>
    <message>
        <source>%1 messages wait to be packed at Exit.</source>
        <translation>%1 meddelanden packas vid Avsluta.</translation>
    </message>
    <message>
        <source>Sent folders (earlier packets):</source>
        <translation>Skickat-mappar (tidigare paket):</translation>
    </message>
    <message>
        <source>The message could not be made ready for the editor:
%1</source>
        <translation>Meddelandet kunde inte förberedas för redigeraren:
%1</translation>
    </message>
    <message>
        <source>The edited message was not written back:
%1

Your edited text is kept in %2 and %3.</source>
        <translation>Det redigerade meddelandet skrevs inte tillbaka:
%1

Din redigerade text finns kvar i %2 och %3.</translation>
    </message>
    <message>
        <source>Delete the message "%1" to %2? It will not be sent.</source>
        <translation>Ta bort meddelandet ”%1” till %2? Det skickas då inte.</translation>
    </message>
    <message>
        <source>The message was not deleted:
%1</source>
        <translation>Meddelandet togs inte bort:
%1</translation>
    </message>
    <message>
        <source>The messages of %1 could not all be put back:
%2</source>
        <translation>Alla meddelanden i %1 kunde inte läggas tillbaka:
%2</translation>
    </message>
    <message>
        <source>The messages of %1 wait in the batches again and go out with the next packet.</source>
        <translation>Meddelandena i %1 väntar i buntarna igen och går ut med nästa paket.</translation>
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
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ppna</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Stäng</translation>
    </message>
    <message>
        <source>News and Mail Groups</source>
        <translation>Nyhets- och e-postgrupper</translation>
    </message>
    <message>
        <source>News and Mail Groups -- %1</source>
        <translation>Nyhets- och e-postgrupper -- %1</translation>
    </message>
</context>
<context>
    <name>tolvane::TSearchHitsModel</name>
    <message>
        <source>In %1, from %2, %3</source>
        <translation>I %1, från %2, %3</translation>
    </message>
</context>
<context>
    <name>tolvane::TSearchResultsWindow</name>
    <message>
        <source>Articles found</source>
        <translation>Hittade artiklar</translation>
    </message>
    <message>
        <source>The articles found: area, author, lines and subject</source>
        <translation>De hittade artiklarna: område, författare, rader och ämne</translation>
    </message>
</context>
<context>
    <name>tolvane::TWorkProgress</name>
    <message>
        <source>Cancelling...</source>
        <translation>Avbryter...</translation>
    </message>
</context>
</TS>