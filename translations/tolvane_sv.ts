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
    <name>Problem</name>
    <message>
        <source>Cannot make the state directory</source>
        <translation>Tillståndskatalogen kan inte skapas</translation>
    </message>
    <message>
        <source>The section name of %1 holds a line break or "]"</source>
        <translation>Avsnittsnamnet för %1 innehåller en radbrytning eller ”]”</translation>
    </message>
    <message>
        <source>The section name of %1 has blanks at an end</source>
        <translation>Avsnittsnamnet för %1 har blanksteg i ena änden</translation>
    </message>
    <message>
        <source>The key %1 holds a line break or "="</source>
        <translation>Nyckeln %1 innehåller en radbrytning eller ”=”</translation>
    </message>
    <message>
        <source>The key %1 is empty or has blanks at an end</source>
        <translation>Nyckeln %1 är tom eller har blanksteg i ena änden</translation>
    </message>
    <message>
        <source>The key %1 would read as a comment or a section header</source>
        <translation>Nyckeln %1 skulle läsas som en kommentar eller ett avsnittshuvud</translation>
    </message>
    <message>
        <source>The settings file is larger than 1 MiB (%1 bytes), so it is not read and Save Settings does not write over it</source>
        <translation>Inställningsfilen är större än 1 MiB (%1 byte), så den läses inte och ”Spara inställningar” skriver inte över den</translation>
    </message>
    <message>
        <source>The value of %1 holds a line break</source>
        <translation>Värdet för %1 innehåller en radbrytning</translation>
    </message>
    <message>
        <source>The value of %1 cannot be written so that it reads back the same: it needs quotes and holds both kinds</source>
        <translation>Värdet för %1 kan inte skrivas så att det läses tillbaka likadant: det behöver citattecken och innehåller båda sorterna</translation>
    </message>
    <message>
        <source>Cannot enter the start-up directory: %1</source>
        <translation>Det går inte att gå till startkatalogen: %1</translation>
    </message>
    <message>
        <source>Cannot make the working directory</source>
        <translation>Arbetskatalogen kan inte skapas</translation>
    </message>
    <message>
        <source>Cannot make the reply directory</source>
        <translation>Svarskatalogen kan inte skapas</translation>
    </message>
    <message>
        <source>Cannot make the settings directory</source>
        <translation>Inställningskatalogen kan inte skapas</translation>
    </message>
    <message>
        <source>a NUL byte</source>
        <translation>en NUL-byte</translation>
    </message>
    <message>
        <source>the control character %1</source>
        <translation>styrtecknet %1</translation>
    </message>
    <message>
        <source>The setting %1 holds %2 at character %3, which no path or command may hold; it is not used.</source>
        <translation>Inställningen %1 innehåller %2 vid tecken %3, vilket ingen sökväg eller inget kommando får innehålla; den används inte.</translation>
    </message>
    <message>
        <source>%1
Mend it in Preferences (or in the settings file) and save the settings.</source>
        <translation>%1
Rätta det under Inställningar (eller i inställningsfilen) och spara inställningarna.</translation>
    </message>
    <message>
        <source>The lock file cannot be made: %1</source>
        <translation>Låsfilen kan inte skapas: %1</translation>
    </message>
    <message>
        <source>Another Tolvane holds the lock of this working directory</source>
        <translation>Ett annat Tolvane håller låset för den här arbetskatalogen</translation>
    </message>
    <message>
        <source>The lock file cannot be locked: %1</source>
        <translation>Låsfilen kan inte låsas: %1</translation>
    </message>
    <message>
        <source>Cannot write the file: %1</source>
        <translation>Filen kan inte skrivas: %1</translation>
    </message>
    <message>
        <source>the file could not be cut back to its old length: %1</source>
        <translation>filen kunde inte kortas till sin gamla längd: %1</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Filen är inte öppen</translation>
    </message>
    <message>
        <source>Cannot open the file for appending</source>
        <translation>Filen kan inte öppnas för tillägg</translation>
    </message>
    <message>
        <source>Cannot read the file</source>
        <translation>Filen kan inte läsas</translation>
    </message>
    <message>
        <source>The file cannot be cut back here</source>
        <translation>Filen kan inte kortas här</translation>
    </message>
    <message>
        <source>Cannot cut the file back</source>
        <translation>Filen kan inte kortas</translation>
    </message>
    <message>
        <source>Cannot flush the file to disk</source>
        <translation>Filen kan inte skrivas ut till disken</translation>
    </message>
    <message>
        <source>Cannot write the file</source>
        <translation>Filen kan inte skrivas</translation>
    </message>
    <message>
        <source>the file could not be looked at to cut it back: %1</source>
        <translation>filen kunde inte undersökas för att kortas: %1</translation>
    </message>
    <message>
        <source>the file was not cut back, since another program wrote to it meanwhile</source>
        <translation>filen kortades inte, eftersom ett annat program skrev till den under tiden</translation>
    </message>
    <message>
        <source>a link to something that is not there</source>
        <translation>en länk till något som inte finns</translation>
    </message>
    <message>
        <source>not a directory</source>
        <translation>ingen katalog</translation>
    </message>
    <message>
        <source>Cannot open the directory: %1</source>
        <translation>Katalogen kan inte öppnas: %1</translation>
    </message>
    <message>
        <source>Cannot read the directory: %1</source>
        <translation>Katalogen kan inte läsas: %1</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>ingen vanlig fil</translation>
    </message>
    <message>
        <source>Cannot open the file</source>
        <translation>Filen kan inte öppnas</translation>
    </message>
    <message>
        <source>Cannot create a temporary file beside the file</source>
        <translation>En tillfällig fil kan inte skapas bredvid filen</translation>
    </message>
    <message>
        <source>Cannot read the symbolic link</source>
        <translation>Den symboliska länken kan inte läsas</translation>
    </message>
    <message>
        <source>Cannot follow the symbolic link</source>
        <translation>Den symboliska länken kan inte följas</translation>
    </message>
    <message>
        <source>Cannot replace the link</source>
        <translation>Länken kan inte ersättas</translation>
    </message>
    <message>
        <source>Cannot create the file</source>
        <translation>Filen kan inte skapas</translation>
    </message>
    <message>
        <source>%1 (message files named in other letter case are not found)</source>
        <translation>%1 (meddelandefiler med namn i annan skiftläge hittas inte)</translation>
    </message>
    <message>
        <source>Empty line; an area line needs a prefix, a name and an encoding</source>
        <translation>Tom rad; en områdesrad behöver ett prefix, ett namn och en kodning</translation>
    </message>
    <message>
        <source>The line holds a NUL byte</source>
        <translation>Raden innehåller en NUL-byte</translation>
    </message>
    <message>
        <source>No tab after the message file prefix</source>
        <translation>Ingen tabb efter meddelandefilens prefix</translation>
    </message>
    <message>
        <source>No tab after the area name</source>
        <translation>Ingen tabb efter områdesnamnet</translation>
    </message>
    <message>
        <source>The encoding must be two or three letters</source>
        <translation>Kodningen måste vara två eller tre bokstäver</translation>
    </message>
    <message>
        <source>The message file prefix must not contain a path separator</source>
        <translation>Meddelandefilens prefix får inte innehålla en sökvägsavgränsare</translation>
    </message>
    <message>
        <source>Cannot open the areas file: %1</source>
        <translation>Områdesfilen kan inte öppnas: %1</translation>
    </message>
    <message>
        <source>The line is longer than 1 MiB</source>
        <translation>Raden är längre än 1 MiB</translation>
    </message>
    <message>
        <source>Not enough memory to read the whole areas file</source>
        <translation>Inte tillräckligt med minne för att läsa hela områdesfilen</translation>
    </message>
    <message>
        <source>The areas file %1 has a line not in the right format: line %2.</source>
        <translation>Områdesfilen %1 har en rad i fel format: rad %2.</translation>
    </message>
    <message>
        <source>The areas file %1 has lines not in the right format: lines %2 and %3 more.</source>
        <translation>Områdesfilen %1 har rader i fel format: rad %2 och %3 till.</translation>
    </message>
    <message>
        <source>The areas file %1 has lines not in the right format: lines %2.</source>
        <translation>Områdesfilen %1 har rader i fel format: rad %2.</translation>
    </message>
    <message>
        <source>No area could be listed.</source>
        <translation>Inget område kunde listas.</translation>
    </message>
    <message>
        <source>The other areas are listed.</source>
        <translation>De övriga områdena listas.</translation>
    </message>
    <message>
        <source>The packet's directory cannot be resolved: %1</source>
        <translation>Paketets katalog kan inte lösas upp: %1</translation>
    </message>
    <message>
        <source>Where the message file links to cannot be resolved: %1</source>
        <translation>Vart meddelandefilen länkar kan inte lösas upp: %1</translation>
    </message>
    <message>
        <source>The message file links outside the packet</source>
        <translation>Meddelandefilen länkar utanför paketet</translation>
    </message>
    <message>
        <source>Cannot open it: %1</source>
        <translation>Kan inte öppnas: %1</translation>
    </message>
    <message>
        <source>The folder holds no areas file (AREAS).</source>
        <translation>Mappen innehåller ingen områdesfil (AREAS).</translation>
    </message>
    <message>
        <source>There is not enough memory to unpack the zipped packet; nothing of it was kept.</source>
        <translation>Det finns inte tillräckligt med minne för att packa upp det packade paketet; inget av det sparades.</translation>
    </message>
    <message>
        <source>The zipped packet is refused: %1</source>
        <translation>Det packade paketet avvisas: %1</translation>
    </message>
    <message>
        <source>the entry %1 %2</source>
        <translation>posten %1 %2</translation>
    </message>
    <message>
        <source>The zipped packet is damaged or is not a zip or tar.gz archive: %1.</source>
        <translation>Det packade paketet är skadat eller inget zip- eller tar.gz-arkiv: %1.</translation>
    </message>
    <message>
        <source>The zipped packet is damaged or is not a zip or tar.gz archive.</source>
        <translation>Det packade paketet är skadat eller inget zip- eller tar.gz-arkiv.</translation>
    </message>
    <message>
        <source>The zipped packet could not be unpacked: %1</source>
        <translation>Det packade paketet kunde inte packas upp: %1</translation>
    </message>
    <message>
        <source>entry number %1 has no name that can be read.</source>
        <translation>post nummer %1 har inget namn som kan läsas.</translation>
    </message>
    <message>
        <source>holds a control character.</source>
        <translation>innehåller ett styrtecken.</translation>
    </message>
    <message>
        <source>has an absolute name.</source>
        <translation>har ett absolut namn.</translation>
    </message>
    <message>
        <source>has a name longer than %1 bytes.</source>
        <translation>har ett namn som är längre än %1 byte.</translation>
    </message>
    <message>
        <source>climbs out of its folder with "..".</source>
        <translation>klättrar ut ur sin mapp med ”..”.</translation>
    </message>
    <message>
        <source>has a part longer than %1 bytes.</source>
        <translation>har en del som är längre än %1 byte.</translation>
    </message>
    <message>
        <source>lies more than %1 folders deep.</source>
        <translation>ligger mer än %1 mappar djupt.</translation>
    </message>
    <message>
        <source>is a link.</source>
        <translation>är en länk.</translation>
    </message>
    <message>
        <source>is neither a file nor a folder.</source>
        <translation>är varken en fil eller en mapp.</translation>
    </message>
    <message>
        <source>has no file name.</source>
        <translation>har inget filnamn.</translation>
    </message>
    <message>
        <source>differs only in letter case from %1.</source>
        <translation>skiljer sig från %1 bara i skiftläge.</translation>
    </message>
    <message>
        <source>is in the archive twice.</source>
        <translation>finns två gånger i arkivet.</translation>
    </message>
    <message>
        <source>The unpacking was cancelled; nothing was kept.</source>
        <translation>Uppackningen avbröts; inget sparades.</translation>
    </message>
    <message>
        <source>it holds more than %1 entries (files and folders).</source>
        <translation>det innehåller mer än %1 poster (filer och mappar).</translation>
    </message>
    <message>
        <source>is in the archive twice, spelled two ways.</source>
        <translation>finns två gånger i arkivet, stavad på två sätt.</translation>
    </message>
    <message>
        <source>would unpack to more than %1 bytes in all, far more than a packet of this size holds.</source>
        <translation>skulle packas upp till mer än %1 byte sammanlagt, långt mer än ett paket av den här storleken innehåller.</translation>
    </message>
    <message>
        <source>Cannot open the zipped packet</source>
        <translation>Det packade paketet kan inte öppnas</translation>
    </message>
    <message>
        <source>Cannot read the zipped packet: %1</source>
        <translation>Det packade paketet kan inte läsas: %1</translation>
    </message>
    <message>
        <source>Not enough memory to read the zipped packet.</source>
        <translation>Inte tillräckligt med minne för att läsa det packade paketet.</translation>
    </message>
    <message>
        <source>The file is not a zip or tar.gz archive: %1.</source>
        <translation>Filen är inget zip- eller tar.gz-arkiv: %1.</translation>
    </message>
    <message>
        <source>The file is not a zip or tar.gz archive.</source>
        <translation>Filen är inget zip- eller tar.gz-arkiv.</translation>
    </message>
    <message>
        <source>Cannot make the folder for zipped packets</source>
        <translation>Mappen för packade paket kan inte skapas</translation>
    </message>
    <message>
        <source>Cannot make a folder for the zipped packet: %1</source>
        <translation>En mapp för det packade paketet kan inte skapas: %1</translation>
    </message>
    <message>
        <source>Cannot open the folder for the zipped packet: %1</source>
        <translation>Mappen för det packade paketet kan inte öppnas: %1</translation>
    </message>
    <message>
        <source>The zipped packet is refused: its central directory lists %1 entries, but %2 could be read (entries repeated or missing).</source>
        <translation>Det packade paketet avvisas: dess centrala katalog listar %1 poster, men %2 kunde läsas (poster upprepade eller saknade).</translation>
    </message>
    <message>
        <source>The zipped packet is refused: it holds no areas file (AREAS) at its top or in a folder just below it.</source>
        <translation>Det packade paketet avvisas: det innehåller ingen områdesfil (AREAS) överst eller i en mapp direkt under.</translation>
    </message>
    <message>
        <source>The zipped packet could not be put in place: %1</source>
        <translation>Det packade paketet kunde inte läggas på plats: %1</translation>
    </message>
    <message>
        <source>The zipped packet could not be given a folder of its own.</source>
        <translation>Det packade paketet kunde inte få en egen mapp.</translation>
    </message>
    <message>
        <source>No text editor was found. Install one (such as nano), set VISUAL or EDITOR, or choose an editor in Preferences.</source>
        <translation>Ingen textredigerare hittades. Installera en (till exempel nano), ange VISUAL eller EDITOR, eller välj en redigerare under Inställningar.</translation>
    </message>
    <message>
        <source>No %1 is set; choose one in Preferences</source>
        <translation>Inget är angivet för ”%1”; välj under Inställningar</translation>
    </message>
    <message>
        <source>The %1 has a quote (%2) at character %3 that is never closed; mend it in Preferences</source>
        <translation>I ”%1” finns ett citattecken (%2) vid tecken %3 som aldrig stängs; rätta det under Inställningar</translation>
    </message>
    <message>
        <source>Unable to start the program "%1": %2.</source>
        <translation>Programmet ”%1” kan inte startas: %2.</translation>
    </message>
    <message>
        <source>The program "%1" ended abnormally.</source>
        <translation>Programmet ”%1” avslutades onormalt.</translation>
    </message>
    <message>
        <source>The program "%1" could not be followed: %2.</source>
        <translation>Programmet ”%1” kunde inte följas: %2.</translation>
    </message>
    <message>
        <source>The program "%1" has not finished within 1 second; it is left running.</source>
        <translation>Programmet ”%1” blev inte klart inom 1 sekund; det får fortsätta köra.</translation>
    </message>
    <message>
        <source>The program "%1" has not finished within %2 seconds; it is left running.</source>
        <translation>Programmet ”%1” blev inte klart inom %2 sekunder; det får fortsätta köra.</translation>
    </message>
    <message>
        <source>The file of cut messages is in use: another program holds its lock. Nothing was written.</source>
        <translation>Filen med avkortade meddelanden används: ett annat program håller dess lås. Inget skrevs.</translation>
    </message>
    <message>
        <source>The batch is in use: another program holds its lock. Nothing was written.</source>
        <translation>Bunten används: ett annat program håller dess lås. Inget skrevs.</translation>
    </message>
    <message>
        <source>Cannot look at the batch: %1</source>
        <translation>Bunten kan inte undersökas: %1</translation>
    </message>
    <message>
        <source>Cannot read the batch: %1</source>
        <translation>Bunten kan inte läsas: %1</translation>
    </message>
    <message>
        <source>Cannot open the batch</source>
        <translation>Bunten kan inte öppnas</translation>
    </message>
    <message>
        <source>The batch was changed by another program since it was listed; nothing was changed. Look at the list again (it has been read anew) and try once more.</source>
        <translation>Bunten ändrades av ett annat program efter att den listades; inget ändrades. Titta på listan igen (den har lästs på nytt) och försök en gång till.</translation>
    </message>
    <message>
        <source>The batch is damaged at byte %1; only the whole messages before that place are listed.</source>
        <translation>Bunten är skadad vid byte %1; bara de hela meddelandena före det stället listas.</translation>
    </message>
    <message>
        <source>The batch ends in a message that was cut short at byte %1; only the whole messages before that place are listed.</source>
        <translation>Bunten slutar med ett meddelande som avkortades vid byte %1; bara de hela meddelandena före det stället listas.</translation>
    </message>
    <message>
        <source>, in the message "%1"</source>
        <translation>, i meddelandet ”%1”</translation>
    </message>
    <message>
        <source>, in or just after the message "%1"</source>
        <translation>, i eller strax efter meddelandet ”%1”</translation>
    </message>
    <message>
        <source>The batch is damaged at byte %1 of %2%3: the count lines and the messages no longer match (the file was edited by hand, or another program wrote into it), so it cannot be mended by cutting it there without losing messages. Nothing was added and the file is left as it is; mend the count line of that message (or move the file aside) and try again.</source>
        <translation>Bunten är skadad vid byte %1 av %2%3: räkneraderna och meddelandena stämmer inte längre överens (filen redigerades för hand, eller ett annat program skrev i den), så den kan inte lagas genom att kortas där utan att meddelanden går förlorade. Inget lades till och filen lämnas som den är; rätta räkneraden för det meddelandet (eller flytta undan filen) och försök igen.</translation>
    </message>
    <message>
        <source>%1 (the reply starts without the quoted article)</source>
        <translation>%1 (svaret börjar utan den citerade artikeln)</translation>
    </message>
    <message>
        <source>The message could not be kept as %1: %2</source>
        <translation>Meddelandet kunde inte sparas som %1: %2</translation>
    </message>
    <message>
        <source>This file was left by an earlier message and could not be kept as %1: %2</source>
        <translation>Den här filen lämnades av ett tidigare meddelande och kunde inte sparas som %1: %2</translation>
    </message>
    <message>
        <source>editor</source>
        <translation>redigerare</translation>
    </message>
    <message>
        <source>A directory stands where the reply packet goes; move it away and choose Exit again</source>
        <translation>En katalog står där svarspaketet ska ligga; flytta bort den och välj Avsluta igen</translation>
    </message>
    <message>
        <source>Something other than a file stands where the reply packet goes; move it away and choose Exit again</source>
        <translation>Något annat än en fil står där svarspaketet ska ligga; flytta bort det och välj Avsluta igen</translation>
    </message>
    <message>
        <source>The earlier reply packet could not be kept as %1: %2</source>
        <translation>Det tidigare svarspaketet kunde inte sparas som %1: %2</translation>
    </message>
    <message>
        <source>%1 %2 may be incomplete: wait until the %3 has ended, or choose Exit again to make the packet anew.</source>
        <translation>%1 %2 kan vara ofullständig: vänta tills ”%3” har avslutats, eller välj Avsluta igen för att skapa paketet på nytt.</translation>
    </message>
    <message>
        <source>The %1 ended with exit status %2; %3 may be missing or incomplete.</source>
        <translation>”%1” avslutades med slutstatus %2; %3 kan saknas eller vara ofullständig.</translation>
    </message>
    <message>
        <source>The %1 ended without making the reply packet</source>
        <translation>”%1” avslutades utan att skapa svarspaketet</translation>
    </message>
    <message>
        <source>The reply batches RNEWS.MSG and RMAIL.MSG hold no message, so there is nothing to pack</source>
        <translation>Svarsbuntarna RNEWS.MSG och RMAIL.MSG innehåller inget meddelande, så det finns inget att packa</translation>
    </message>
    <message>
        <source>compress command</source>
        <translation>packningskommando</translation>
    </message>
    <message>
        <source>Cannot move it into the sent folder</source>
        <translation>Kan inte flyttas till skickat-mappen</translation>
    </message>
    <message>
        <source>The batch changed after it was packed (another program added to it), so it was not moved aside: the messages added since are not in the packet</source>
        <translation>Bunten ändrades efter att den packades (ett annat program lade till i den), så den flyttades inte undan: meddelandena som lagts till sedan dess finns inte i paketet</translation>
    </message>
    <message>
        <source>Cannot make the folder for sent batches</source>
        <translation>Mappen för skickade buntar kan inte skapas</translation>
    </message>
    <message>
        <source>Cannot make a folder for the sent batches</source>
        <translation>En mapp för de skickade buntarna kan inte skapas</translation>
    </message>
    <message>
        <source>Cannot put the sent folder in place</source>
        <translation>Skickat-mappen kan inte läggas på plats</translation>
    </message>
    <message>
        <source>The sent batches could not be given a folder of their own</source>
        <translation>De skickade buntarna kunde inte få en egen mapp</translation>
    </message>
    <message>
        <source>Cannot remove the old sent folder: %1</source>
        <translation>Den gamla skickat-mappen kan inte tas bort: %1</translation>
    </message>
    <message>
        <source>The batch does not end with a whole message, so nothing was added to it; a message finished now mends it, or mend it by hand</source>
        <translation>Bunten slutar inte med ett helt meddelande, så inget lades till; ett meddelande som blir klart nu lagar den, eller laga den för hand</translation>
    </message>
    <message>
        <source>The messages were put back into the batch, but the sent copy could not be removed</source>
        <translation>Meddelandena lades tillbaka i bunten, men den skickade kopian kunde inte tas bort</translation>
    </message>
    <message>
        <source>Cannot open the message file</source>
        <translation>Meddelandefilen kan inte öppnas</translation>
    </message>
    <message>
        <source>Not enough memory to search the articles</source>
        <translation>Inte tillräckligt med minne för att söka i artiklarna</translation>
    </message>
    <message>
        <source>Not enough memory to search</source>
        <translation>Inte tillräckligt med minne för att söka</translation>
    </message>
    <message>
        <source>Cannot reach the article in the message file</source>
        <translation>Artikeln i meddelandefilen kan inte nås</translation>
    </message>
    <message>
        <source>Not enough memory to copy the article</source>
        <translation>Inte tillräckligt med minne för att kopiera artikeln</translation>
    </message>
    <message>
        <source>The folder is in use: another program holds its lock. Nothing was written.</source>
        <translation>Mappen används: ett annat program håller dess lås. Inget skrevs.</translation>
    </message>
    <message>
        <source>No article at position %1</source>
        <translation>Ingen artikel på position %1</translation>
    </message>
    <message>
        <source>Not enough memory to save the article</source>
        <translation>Inte tillräckligt med minne för att spara artikeln</translation>
    </message>
    <message>
        <source>The folder is the area's own message file; choose another folder</source>
        <translation>Mappen är områdets egen meddelandefil; välj en annan mapp</translation>
    </message>
    <message>
        <source>Unable to open group file</source>
        <translation>Gruppfilen kan inte öppnas</translation>
    </message>
    <message>
        <source>it is a link to a file that is not there</source>
        <translation>den är en länk till en fil som inte finns</translation>
    </message>
    <message>
        <source>Line not in correct format</source>
        <translation>Raden är inte i rätt format</translation>
    </message>
    <message>
        <source>Indexing was cancelled</source>
        <translation>Indexeringen avbröts</translation>
    </message>
    <message>
        <source>The message file has changed since the area was opened.</source>
        <translation>Meddelandefilen har ändrats sedan området öppnades.</translation>
    </message>
    <message>
        <source>%1; only the first %2 are listed</source>
        <translation>%1; bara de första %2 listas</translation>
    </message>
    <message>
        <source>The file holds more messages than there is memory for</source>
        <translation>Filen innehåller fler meddelanden än det finns minne för</translation>
    </message>
    <message>
        <source>The file holds more messages than an area can number (%1)</source>
        <translation>Filen innehåller fler meddelanden än ett område kan numrera (%1)</translation>
    </message>
    <message>
        <source>Not enough memory to index the file</source>
        <translation>Inte tillräckligt med minne för att indexera filen</translation>
    </message>
    <message>
        <source>Cannot index the file: %1</source>
        <translation>Filen kan inte indexeras: %1</translation>
    </message>
    <message>
        <source>Cannot read the file: part of it could not be read, or it was cut short while it was read</source>
        <translation>Filen kan inte läsas: en del av den kunde inte läsas, eller så kortades den medan den lästes</translation>
    </message>
    <message>
        <source>Cannot read the file: %1</source>
        <translation>Filen kan inte läsas: %1</translation>
    </message>
    <message>
        <source>Not enough memory to thread the articles</source>
        <translation>Inte tillräckligt med minne för att ordna artiklarna i trådar</translation>
    </message>
    <message>
        <source>its content is of no type Tolvane can tell</source>
        <translation>dess innehåll är inte av någon typ som Tolvane känner igen</translation>
    </message>
    <message>
        <source>HTML can run scripts in a browser</source>
        <translation>HTML kan köra skript i en webbläsare</translation>
    </message>
    <message>
        <source>SVG pictures can run scripts in a browser</source>
        <translation>SVG-bilder kan köra skript i en webbläsare</translation>
    </message>
    <message>
        <source>its content is %1, which may run code or is not known to be safe to open</source>
        <translation>dess innehåll är %1, som kan köra kod eller inte är känt som säkert att öppna</translation>
    </message>
    <message>
        <source>Cannot make the folder: %1</source>
        <translation>Mappen kan inte skapas: %1</translation>
    </message>
    <message>
        <source>The folder is not a private folder of this user</source>
        <translation>Mappen är inte en privat mapp för den här användaren</translation>
    </message>
    <message>
        <source>its name does not end as a file of its content (%1) does, so the desktop might open it as something else</source>
        <translation>dess namn slutar inte som en fil med dess innehåll (%1) gör, så skrivbordet kan öppna den som något annat</translation>
    </message>
    <message>
        <source>There is no folder to open attachments from (no XDG_RUNTIME_DIR or HOME)</source>
        <translation>Det finns ingen mapp att öppna bilagor från (ingen XDG_RUNTIME_DIR eller HOME)</translation>
    </message>
    <message>
        <source>The answered article is not in the area's index</source>
        <translation>Den besvarade artikeln finns inte i områdets index</translation>
    </message>
    <message>
        <source>Not enough memory to quote the article</source>
        <translation>Inte tillräckligt med minne för att citera artikeln</translation>
    </message>
    <message>
        <source>The article is not in the area's index</source>
        <translation>Artikeln finns inte i områdets index</translation>
    </message>
    <message>
        <source>Not enough memory to read the article's headers</source>
        <translation>Inte tillräckligt med minne för att läsa artikelns huvudrader</translation>
    </message>
    <message>
        <source>read marks are kept only until the program ends</source>
        <translation>läsmarkeringar sparas bara tills programmet avslutas</translation>
    </message>
    <message>
        <source>The read marks file is damaged and cannot be moved aside (%1); %2</source>
        <translation>Läsmarkeringsfilen är skadad och kan inte flyttas undan (%1); %2</translation>
    </message>
    <message>
        <source>The read marks file was damaged (%1); it was moved aside to %2, and read marks start afresh</source>
        <translation>Läsmarkeringsfilen var skadad (%1); den flyttades undan till %2, och läsmarkeringarna börjar om</translation>
    </message>
    <message>
        <source>Cannot use the read marks file (%1); %2</source>
        <translation>Läsmarkeringsfilen kan inte användas (%1); %2</translation>
    </message>
    <message>
        <source>Cannot write the read marks file (%1); %2</source>
        <translation>Läsmarkeringsfilen kan inte skrivas (%1); %2</translation>
    </message>
    <message>
        <source>Cannot open the file: %1</source>
        <translation>Filen kan inte öppnas: %1</translation>
    </message>
    <message>
        <source>the article has no text</source>
        <translation>artikeln har ingen text</translation>
    </message>
    <message>
        <source>its text is %1, more than the window shows (%2)</source>
        <translation>dess text är %1, mer än fönstret visar (%2)</translation>
    </message>
    <message>
        <source>Not enough memory for the file</source>
        <translation>Inte tillräckligt med minne för filen</translation>
    </message>
    <message>
        <source>The file ended early</source>
        <translation>Filen tog slut för tidigt</translation>
    </message>
    <message>
        <source>it has a line of %1, longer than the window shows (%2)</source>
        <translation>den har en rad på %1, längre än fönstret visar (%2)</translation>
    </message>
    <message>
        <source>Cannot read the article: %1</source>
        <translation>Artikeln kan inte läsas: %1</translation>
    </message>
    <message>
        <source>the file is shorter</source>
        <translation>filen är kortare</translation>
    </message>
    <message>
        <source>the message file could not be read</source>
        <translation>meddelandefilen kunde inte läsas</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>inte tillräckligt med minne</translation>
    </message>
    <message>
        <source>the MIME reader failed (code %1)</source>
        <translation>MIME-läsaren misslyckades (kod %1)</translation>
    </message>
    <message>
        <source>Cannot read the article</source>
        <translation>Artikeln kan inte läsas</translation>
    </message>
    <message>
        <source>The article has no attachment %1: the MIME reader could not be loaded: %2</source>
        <translation>Artikeln har ingen bilaga %1: MIME-läsaren kunde inte läsas in: %2</translation>
    </message>
    <message>
        <source>The article has no attachment %1</source>
        <translation>Artikeln har ingen bilaga %1</translation>
    </message>
    <message>
        <source>Not enough memory for the attachment</source>
        <translation>Inte tillräckligt med minne för bilagan</translation>
    </message>
    <message>
        <source>Cannot read the attachment: %1</source>
        <translation>Bilagan kan inte läsas: %1</translation>
    </message>
    <message>
        <source>viewer</source>
        <translation>visare</translation>
    </message>
    <message>
        <source>program</source>
        <translation>program</translation>
    </message>
    <message>
        <source>The wait for the program "%1" was cancelled; it is left running.</source>
        <translation>Väntan på programmet ”%1” avbröts; det får fortsätta köra.</translation>
    </message>
    <message>
        <source>Cannot read the file: it kept changing while it was read; only the first %1 messages are listed</source>
        <translation>Filen kan inte läsas: den fortsatte att ändras medan den lästes; bara de första %1 meddelandena listas</translation>
    </message>
    <message>
        <source>The last message in %1 was cut short (%2 bytes, left by a program that stopped while writing it); it was moved to %3, where it is kept.</source>
        <translation>Det sista meddelandet i %1 var avkortat (%2 byte, lämnat av ett program som stannade medan det skrev); det flyttades till %3, där det sparas.</translation>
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

%3 To leave without a reply packet, choose Exit and answer No.</source>
        <translation>Svarspaketet gjordes inte:
%1%2

%3 För att avsluta utan svarspaket, välj Avsluta och svara Nej.</translation>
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
    <message>
        <source>Some areas could not be searched:</source>
        <translation>Några områden kunde inte genomsökas:</translation>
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