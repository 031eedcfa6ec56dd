#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Write Tolvane's sample packet: an AREAS file and one message file per area.

    python3 tools/make_sample_packet.py [DIR]          # default: examples/sample
    python3 tools/make_sample_packet.py --check [DIR]  # read a packet back

Five areas, one per message-file encoding: two news areas (u and B) and three
mail areas (m, M and b). People, addresses and text are made up; every domain
is an example domain. The output depends on nothing but this file (a fixed
seed, fixed dates), so running it again gives the same bytes. Standard library
only; the program itself never needs Python, the generated files are committed.
"""

import argparse
import datetime
import random
import struct
import sys
import textwrap
from pathlib import Path

SEED = "tolvane-sample-1"
DAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun",
          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
CTRL_A_LINE = b"\x01\x01\x01\x01\n"
READER_SITE = "news.example.net"  # the packet owner's news server
LIST_ADDR = "tolvane-users@lists.example.org"


class Person:
    def __init__(self, name, addr, style="angle", tz=0, org=None, agent=None,
                 sig=None, attr="{pfrom} wrote:", site="news.example.com"):
        self.name, self.addr, self.style, self.tz = name, addr, style, tz
        self.org, self.agent, self.site, self.attr = org, agent, site, attr
        self.sig = sig.split("\n") if sig else None

    def header(self):
        if self.style == "paren":
            return f"{self.addr} ({self.name})"
        if self.style == "bare":
            return self.addr
        return f"{self.name} <{self.addr}>"


P = {
    "alex": Person("Alex Morrow", "alex@morrow.example.net", tz=60,
                   agent="Tolvane 0.1", attr="On {pdate}, {pname} wrote:"),
    "dev": Person("Dev Raman", "dev.raman@example.com", tz=330,
                  org="Raman Consulting", agent="Larkspur News 2.4.1",
                  site="reader.example.com",
                  attr="In article {pmid},\n {pfrom} wrote:",
                  sig="Dev Raman                      dev.raman@example.com\n"
                      "\"It compiled on my machine.\""),
    "zoe": Person("Zoë Ångström", "zoe@example.net", tz=60,
                  org="Norrvik Hackerspace", agent="Fjäril 0.9 (Linux)",
                  site="news.norrvik.example.net", sig="Zoë Ångström · Norrvik Hackerspace"),
    "piotr": Person("Piotr Kowalski", "pkowalski@example.com", "paren", tz=60,
                    org="Kowalski & Syn, Gdańsk", agent="Quokka/1.9 (NetBSD)",
                    attr="{pname} <{paddr}> wrote:"),
    "ben": Person("Ben Whitcombe", "ben@whitcombe.example.net", tz=0,
                  agent="Larkspur News 2.3.0", site="news.example.net",
                  attr="{pname} wrote:"),
    "jorg": Person("Jörg Müller-Lüdtke", "jml@example.net", tz=60,
                   org="Weserhafen Datenwerk", agent="Quokka/1.9 (Linux)",
                   site="news.weserhafen.example.net",
                   sig="Jörg Müller-Lüdtke · Bremen"),
    "hannah": Person("Hannah Okafor", "hannah.okafor@example.org", tz=-300,
                     org="Okafor & Lee Software", agent="Pinecone Reader 5.2",
                     site="news.example.org",
                     attr="On {pdate}, {pname} wrote:",
                     sig="Hannah Okafor -- Okafor & Lee Software, Portland\n"
                         "Tests first, then opinions."),
    "greg": Person("Greg Tanaka", "gtanaka@example.com", "bare", tz=-480,
                   agent="Larkspur News 2.4.1", attr="{pfrom} writes:"),
    "marta": Person("Marta Lindqvist", "marta@lindqvist.example.org", tz=60,
                    org="Tea drinkers of Gothenburg", agent="Pinecone Reader 5.2",
                    site="news.example.org",
                    attr="On {pdate}, {pname} wrote:",
                    sig="Marta -- first steep for the pot, second for me."),
    "tomas": Person("Tomás Ferreira", "tferreira@example.com", tz=0,
                    org="Casa do Chá", agent="Larkspur News 2.4.1",
                    attr="{pname} <{paddr}> wrote:"),
    "ruth": Person("Ruth Abernathy", "ruth@gardens.example.org", tz=0,
                   org="Hollins Lane Allotments", agent="Quillpost 3.1",
                   site="news.example.org", attr="{pname} wrote:",
                   sig="Ruth Abernathy, plot 14, Hollins Lane\n"
                       "\"The best fertiliser is the gardener's shadow.\""),
    "sam": Person("Sam Oduya", "kettle@example.net", "paren", tz=0,
                  agent="Quokka/1.8 (FreeBSD)", site="news.example.net",
                  attr="{pfrom} wrote:"),
    "derek": Person("Derek Holt", "derek.holt@shedworks.example.com", tz=0,
                    agent="Officium Mail 16.0",
                    attr="-----Original Message-----\nFrom: {pname} [mailto:{paddr}]\n"
                         "Sent: {pdate}\nTo: Derek Holt\nSubject: {psubj}\n"),
    "listadm": Person("tolvane-users list owner",
                      "tolvane-users-owner@lists.example.org",
                      agent="Listkeeper 4.2"),
    "shop": Person("Larch & Ladle", "orders@larchandladle.example.com",
                   agent="Storefront Notifier 2.0"),
    "nina": Person("Nina Morrow", "nina@morrow.example.net", tz=60,
                   agent="Quillpost 3.1", attr="On {pdate}, {pname} wrote:"),
}


class Art:
    """One message. The body may hold the lines "@attr" (the writer's attribution
    line for the parent), "@quote N TEXT" (N lines of the parent's body, from the
    first line that contains TEXT, as quoted text) and "@LONG" (the long line).
    Options: to, cc (a key of P or an address), groups, reply_to, followup_to,
    fold_refs, fold_subject, no_sig, no_references, quote_prefix, own_from_line,
    encode_words (the author's name and the subject written as encoded-words)
    (a mail message that starts with its own "From " line), hidden (a message of
    the packet's owner that replies refer to and quote, not written)."""

    def __init__(self, key, who, subject, body, parent=None, **opts):
        self.key, self.who, self.subject, self.parent = key, P[who], subject, parent
        self.raw_body = body
        self.opts = opts


def encoded_q(text):
    """`text` as one Q-encoded UTF-8 encoded-word."""
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == " ":
            out.append("_")
        elif c.isalnum() and byte < 128:
            out.append(c)
        else:
            out.append("=%02X" % byte)
    return "=?UTF-8?Q?" + "".join(out) + "?="


def encoded_b(text):
    """`text` as one B-encoded UTF-8 encoded-word."""
    import base64
    return "=?UTF-8?B?" + base64.b64encode(text.encode("utf-8")).decode("ascii") + "?="


def B(text):
    return textwrap.dedent(text).strip("\n")


LONG_LINE = (
    "error: no matching function for call to 'handle(Outcome<Config, ParseError>&, "
    "Logger&)'; note: candidate template ignored: could not match 'Outcome<T, IoError>' "
    "against 'Outcome<Config, ParseError>'; note: candidate function not viable: no "
    "known conversion from 'Outcome<Config, ParseError>' to 'const std::error_code&' for "
    "1st argument; note: in instantiation of 'load_all<Config>' requested here"
)

# --------------------------------------------------------------------------
# 0000001: comp.lang.misc (u)

COMP = [
    Art("tail", "dev", "Tail calls in a small interpreter", B("""
        I'm writing a small interpreter for a Scheme-like language as a
        weekend project.  The evaluator is a plain recursive function in C,
        and deep recursion in user code blows the C stack after about 80,000
        frames.

        The usual answers seem to be:

          1. a trampoline: eval returns a "call this next" record instead
             of making the call, and a loop at the top keeps going;
          2. turn the evaluator into an explicit state machine with its own
             stack of continuations;
          3. compile to bytecode and have the VM reuse the frame for calls
             in tail position.

        Option 1 looks easiest to bolt on, but I'm worried about the cost of
        allocating a record for every call.  Has anyone measured this on a
        real program, not a loop that counts to a million?
        """)),
    Art("lexer", "ben", "why does my lexer drop the last token?", B("""
        Probably a silly one.  My hand-written lexer reads the input in
        chunks of 4096 bytes and hands out tokens one at a time.  On every
        file that does not end with a newline, the last token vanishes.

            for {
                n, err := r.Read(buf)
                for _, b := range buf[:n] {
                    if isDelim(b) {
                        emit(tok)
                        tok = tok[:0]
                    } else {
                        tok = append(tok, b)
                    }
                }
                if err == io.EOF {
                    break
                }
            }

        I've stared at it for an hour.  What am I missing?

        Ben
        """)),
    Art("tail.1", "zoe", "Re: Tail calls in a small interpreter", B("""
        @attr
        @quote 2 a trampoline: eval

        You don't need to allocate.  Keep one "pending call" slot in the
        interpreter state (function plus argument vector) and have eval
        return a flag that says "the slot is filled, go round again".  The
        arguments can live in a small array that you reuse as long as the
        callee doesn't capture them.

        I did exactly that in my own toy Lisp and the slowdown against the
        naive recursive version was under 5% on the usual benchmarks
        (nqueens, a small ray tracer, a JSON parser written in the language
        itself).

        @quote 2 compile to bytecode

        Nicer in the long run, but that is a rewrite, not a patch.
        """), parent="tail"),
    Art("lexer.1", "jorg", "Re: why does my lexer drop the last token?", B("""
        @attr
        @quote 2 chunks of 4096

        From what I can see, nothing ever emits the token that is still
        being built when Read returns io.EOF.  A token is only finished by
        the delimiter that follows it, and at the end of the file there is
        no delimiter.  After the loop you need

            if len(tok) > 0 {
                emit(tok)
            }

        The same bug has a twin: a token that spans two chunks.  Yours
        survives that one because tok lives outside the loop.

        Jörg
        """), parent="lexer"),
    Art("errs", "hannah",
        "Comparing error handling: exceptions, result types and plain error codes",
        B("""
        I gave a short talk at our local user group last week and promised
        to post the summary here.  We rewrote the same small program (read a
        config file, validate it, start three workers) three times:

          - C++ with exceptions,
          - Rust-style result types (in C++, with a small Outcome<T, E>),
          - plain error codes, C style.

        What we measured, very roughly:

          exceptions     fewest lines, but nobody could say from the call
                         site which calls might throw;
          result types   about 15% more lines, every failure path visible,
                         the compiler caught two forgotten checks;
          error codes    most lines, and the only version that shipped with
                         an ignored error (a close() whose result we never
                         looked at).

        Runtime cost was in the noise for this program; the happy path never
        throws.  The real difference was in review: the result-type version
        was the only one where a reviewer could check error handling without
        opening other files.

        Slides and all three versions are on our group's page.  I'd like to
        hear from people who moved a larger code base from one style to
        another, in either direction.
        """), reply_to="talks@okaforlee.example.org"),
    Art("tail.2", "piotr", "Re: Re: Tail calls in a small interpreter", B("""
        @attr
        @quote 4 I did exactly that

        Under 5% is about what I saw too, with one exception: if your
        closures capture the argument array you have to copy it, and then
        the reuse trick buys you nothing.  Escape analysis in a toy
        interpreter is more work than the trampoline itself.

        (Sorry about the subject line, my newsreader doubles the prefix and
        I only notice after I've posted.)

        --
        Piotr
        """), parent="tail.1"),
    Art("survey", "piotr", "2024 survey: which language do you reach for first?", B("""
        Every spring I ask the same question in a few groups and post the
        tallies in May.  The question is not "which language is best" but:

            You have an afternoon and a small, self-contained problem
            (a file converter, a log summary, a one-off data fix).
            Which language do you start typing in, and why?

        One answer per person, by mail please, so the group isn't flooded;
        the Reply-To header points at the address that counts them.  Follow-
        ups for discussion are welcome, but please keep them in
        comp.lang.misc.

        Last year's tallies, top five: Python 41, Go 17, Perl 12, shell 11,
        C 9.  One person answered "whatever the last person left in the
        editor", which I counted under shell.
        """), groups="comp.lang.misc,comp.lang.functional,comp.programming",
        followup_to="comp.lang.misc", reply_to="survey-2024@example.com"),
    Art("errs.1", "greg",
        "Re: Comparing error handling: exceptions, result types and plain error codes",
        B("""
        @attr
        @quote 6 exceptions     fewest

        We went the same way last year, about 200k lines, and the one thing
        I'd warn about is the compiler diagnostics once templates are
        involved.  This is what one forgotten conversion gave us:

        @LONG

        You get used to it, and it is still better than finding the same
        mistake in production.  The trick that helped most was a single
        helper that converts every error type into one common type at module
        boundaries, so the Outcome<> types stay small.
        """), parent="errs", fold_subject=True),
    Art("lexer.2", "ben", "Re: why does my lexer drop the last token?", B("""
        @attr
        @quote 3 From what I can see

        That was it, thanks.  Obvious once somebody says it out loud.

        Ben
        """), parent="lexer.1"),
    Art("errs.2", "hannah",
        "Re: Comparing error handling: exceptions, result types and plain error codes",
        B("""
        @attr
        @quote 4 The trick that helped

        Same here: we ended up with a small set of error types, one per
        layer, and a conversion at each boundary.  A message from the bottom
        layer still reaches the log intact, but the types in the signatures
        stay readable.

        The diagnostics do get better if you give the result type a
        constrained constructor instead of a catch-all template; the
        compiler then names the one conversion it couldn't find.
        """), parent="errs.1"),
    Art("tail.3", "dev", "Re: Tail calls in a small interpreter", B("""
        @attr
        @quote 4 Under 5% is about

        Good point; my closures do capture their arguments, so I'll copy
        only when the callee is a closure and reuse the array otherwise.
        Thanks both of you, the trampoline is in and the stack overflow
        is gone.  I'll post numbers when I have them.
        """), parent="tail.2", fold_refs=True),
]

# --------------------------------------------------------------------------
# 0000002: rec.food.tea (B)

TEA = [
    Art("gyo", "marta", "Gyokuro brewing temperature", B("""
        I finally bought a proper gyokuro (a small tin from a shop in
        Uji, the leaves are very dark and glossy).  Every guide I read says
        something different about the water:

          - 50-60 C, 2 minutes, lots of leaf;
          - 40 C, 3 minutes, "it should taste like broth";
          - 70 C for the second steep, hotter each time after that.

        My first attempt at 60 C was lovely but a little bitter at the end.
        What do you all use, and how much leaf for a small (120 ml) pot?
        """)),
    Art("puerh", "sam", "Storing pu-erh: clay jar or cardboard box?", B("""
        I've got four cakes of raw pu-erh from 2019 and 2020 and I'm
        moving to a flat with central heating.  Right now they sit in their
        paper wrappers in a cardboard box on a bookshelf.

        Is a clay jar worth it in a dry flat, or will it just make things
        worse?  I don't want to start a humidity-controlled cupboard
        project, I just don't want them to go flat and dusty.
        """)),
    Art("gyo.1", "tomas", "Re: Gyokuro brewing temperature", B("""
        @attr
        @quote 1 My first attempt

        I use 50 C, 5 g of leaf in a 120 ml pot, and 2 minutes for the
        first steep, then 60 C and 30 seconds, then 80 C and 30 seconds.
        The bitterness at the end usually means the last few drops sat too
        long: pour every drop out into the cup, don't leave any water on the
        leaves between steeps.

        Tomás
        """), parent="gyo"),
    Art("camellia", "ruth", "Growing Camellia sinensis in a cold climate", B("""
        Has anyone here grown their own tea plant outdoors in a cold
        climate?  I'm in the north of England, plot 14 of our allotments,
        on fairly acid soil (pH about 5.5, the blueberries love it).

        A nursery nearby sells two-year-old Camellia sinensis plants that
        they say are hardy to about -15 C.  My questions:

          1. Shelter: against a south wall, or in the open with fleece
             for the winter?
          2. How long before I can pick enough for a pot of green tea?
          3. Is it worth it, or will I end up with a pretty shrub and a
             cup a year?

        I'm posting to rec.gardens too, since it is as much a gardening
        question as a tea one.
        """), groups="rec.food.tea,rec.gardens"),
    Art("puerh.1", "tomas", "Re: Storing pu-erh: clay jar or cardboard box?", B("""
        @attr
        @quote 2 Is a clay jar

        In a dry flat a clay jar is worth it, but only if the jar is
        unglazed and you leave the cakes in their wrappers.  Keep it away
        from radiators and from the kitchen (the smells get in), and open it
        once a month to sniff.  A small clay humidity stone inside the jar
        is as far as I would go.

        Cardboard is fine too, honestly.  The thing that ruins cakes is
        damp, not dry.
        """), parent="puerh"),
    Art("faq", "marta", "rec.food.tea FAQ (part 1 of 2): buying and storing", B("""
        Archive-name: food/tea-faq/part1
        Posting-frequency: monthly

        This is the monthly posting of the rec.food.tea FAQ, part 1 of 2;
        part 2 (brewing) follows.  Corrections by mail to the Reply-To address.

        1. Buying tea
        -------------

        1.1 Loose leaf or bags?

          Loose leaf, where you can.  Bags are fine for black breakfast
          teas; for green and oolong teas the leaves need room to open.

        1.2 How much should I buy at a time?

          Green tea: what you drink in two or three months.  Black tea and
          oolong: six months to a year.  Pu-erh: as much as you have room
          for (see 2.3).

        1.3 Where should I buy?

          Shops that name the garden or at least the region and the
          harvest year.  "Premium green tea" on its own says nothing.

        2. Storing tea
        --------------

        2.1 The four enemies: light, air, moisture and smells.  An opaque,
            airtight tin in a cupboard away from the stove is enough.

        2.2 Should I keep green tea in the fridge?  Only unopened packets.
            An opened packet in the fridge picks up moisture every time it
            comes out.

        2.3 Pu-erh is the exception: it wants a little air.  See the
            "storing pu-erh" threads in the group archives.
        """), reply_to="tea-faq@lindqvist.example.org"),
    Art("camellia.1", "sam", "Re: Growing Camellia sinensis in a cold climate", B("""
        @attr
        @quote 2 Shelter: against

        South wall, and fleece for the first two winters.  Mine (in
        Aberdeen, so colder than you) came through -12 C with some brown
        leaves and grew back in May.

        @quote 1 How long before

        Three years before I picked anything worth drying, and then about
        enough for a pot a week from May to July.  It's worth it for the
        fun of it, not for the quantity.
        """), parent="camellia"),
    Art("gyo.2", "marta", "Re: Gyokuro brewing temperature", B("""
        @attr
        @quote 3 The bitterness at the end

        Pouring out every drop did it, thank you!  Today's pot at 50 C and
        5 g was sweet all the way to the end, and the third steep at 80 C
        was almost like a sencha.
        """), parent="gyo.1"),
    Art("gyo.3", "ruth", "Re: Gyokuro brewing temperature", B("""
        @attr
        @quote 3 Pouring out every drop

        And if you have a gyokuro you like, don't throw the leaves away
        after the last steep: a little soy sauce and a few drops of rice
        vinegar and they make a fine side dish.  My neighbour on plot 15
        taught me that.
        """), parent="gyo.2", fold_refs=True),
]

# --------------------------------------------------------------------------
# 0000003: email (m)

EMAIL = [
    Art("garden", "tomas", "As camélias já abriram", B("""
        Olá Alex,

        The camellias by the wall are out at last, a week later than
        last year.  Photos follow in the next mail; the attachment was too
        big for this one.

        Tomás
        """), to="alex", no_sig=True, encode_words=True),
    Art("parcel", "marta", "Tea parcel on its way", B("""
        Hi Alex,

        The parcel went out this morning: the gyokuro I raved about, a
        sample of a Darjeeling second flush, and a small bag of roasted
        oolong that I can't read the label of (my Japanese stops at the
        numbers).  It should be with you by Friday.

        Let me know what you think of the oolong.

        Marta
        """), to="alex"),
    Art("nosubj", "greg", None, B("""
        are you still coming over Thursday?  bring the spare drill bits if
        you can, the 6 mm one broke on the first hole.

        g.
        """), to="alex", no_sig=True),
    Art("invoice0", "alex", "Invoice 2024-117 for the allotment shed", B("""
        Hello Derek,

        Thanks for the invoice.  It lists two roof panels, but the shed
        only got one (the second one was damaged and you said you'd bring a
        replacement).  Could you send a corrected invoice?

        Best regards,
        Alex Morrow
        """), to="derek", hidden=True),
    Art("invoice", "derek", "RE: Invoice 2024-117 for the allotment shed", B("""
        Hi Alex,

        Sorry about that, you're right.  Corrected invoice attached below as
        text (our system can only send it that way this week):

            Invoice 2024-117a   Hollins Lane Allotments, plot 14
            1 x shed kit, 6 x 4 ft, pressure treated      289.00
            1 x roof panel, felted                         34.50
            delivery and fitting                           60.00
                                                   total 383.50

        The second panel goes up next Tuesday, no charge.

        Kind regards
        Derek Holt
        Shedworks (Hollins) Ltd

        @attr
        @quote 99 Hello Derek
        """), parent="invoice0", to="alex", no_sig=True, quote_prefix="",
        no_references=True),
    Art("seeds", "ruth", "Seed swap list for March", B("""
        Dear all,

        Here is this year's list for the seed swap on the 23rd, in the
        hut, from ten until the tea runs out.

        From my own saved seed:
          - 'Cherokee Trail of Tears' climbing beans (plenty)
          - 'Gardener's Delight' tomatoes
          - parsnip 'Tender and True' (fresh, parsnip seed won't keep)

        Wanted: early potatoes, any chilli, and somebody's good leeks.

        If you can't come, leave your packets in the box by the hut door
        with your plot number on them.

        Ruth
        """), to="alex", cc="Allotment members <plots@hollins.example.org>",
        reply_to="plots@hollins.example.org"),
    Art("dinner", "ben", "Dinner on Saturday?", B("""
        Alex,

        Jess and I are doing a curry on Saturday and you're invited.
        Zoë is coming too (she's over from Sweden for the conference).
        Around seven?  Bring nothing, or beer, your choice.

        Ben
        """), to="alex", no_sig=True),
    Art("dinner.0", "alex", "Re: Dinner on Saturday?", B("""
        @attr
        @quote 2 Zoë is coming too

        Gladly!  I'll bring beer and the tea Marta sent, for afterwards.
        Shall I pick Zoë up from the station?

        Alex
        """), parent="dinner", to="ben", hidden=True),
    Art("dinner.1", "ben", "Re: Dinner on Saturday?", B("""
        @attr
        @quote 1 Shall I pick

        Yes please, her train gets in at 18:20.  From the look of it we'll
        be eight in all, so I'll make twice the rice.

        Ben
        """), parent="dinner.0", to="alex", no_sig=True),
    Art("parcel.0", "alex", "Re: Tea parcel on its way", B("""
        @attr
        @quote 1 Let me know what

        It came yesterday, thank you!  The oolong is lovely, nutty and a
        bit like toast.  The label says it is a hojicha-style roast from
        Shizuoka, if I read it right.

        Alex
        """), parent="parcel", to="marta", hidden=True),
    Art("parcel.1", "marta", "Re: Tea parcel on its way", B("""
        @attr
        @quote 3 It came yesterday

        Ha, so that is what it was.  I'll order more of it then.  If you
        visit in the summer I'll take you to the shop in Haga.
        """), parent="parcel.0", to="alex"),
    Art("photos", "zoe", "Photos from the hackspace open day", B("""
        Hej Alex,

        The photos from Saturday are up on the hackspace server, in the
        folder open-day-2024.  There is a nice one of you explaining packet
        files to a very patient ten-year-old.

        I'm in your city from Thursday to Monday for the conference.  Ben
        says there is curry.

        Zoë
        """), to="alex", reply_to="zoe.angstrom@norrvik.example.net"),
]

# --------------------------------------------------------------------------
# 0000004: lists.tolvane-users (M)

LISTS = [
    Art("welcome", "listadm", "[tolvane-users] Welcome, and a few ground rules", B("""
        Welcome to tolvane-users, the list for people who read their news
        and mail offline with Tolvane.

        A few ground rules:

          - Plain text, please, and trim your quotes.
          - Bug reports: say which version, what you did, what you expected
            and what happened; the output of "tolvane-packet check" on the
            packet helps a lot.
          - Don't post other people's packets; they hold private mail.

        The archive is at https://lists.example.org/tolvane-users/ and you
        can leave the list by mailing tolvane-users-leave@lists.example.org.
        """), no_sig=True),
    Art("crlf", "piotr", "[tolvane-users] Packets with CR LF line ends?", B("""
        Hello,

        My mail host makes packets on a Windows box, and the message files
        come out with CR LF line ends.  Tolvane opens them, but every
        article shows all of its text as headers and the line count is 1
        for everything.  Is this a known problem?

        Piotr
        """)),
    Art("crlf.1", "hannah", "Re: [tolvane-users] Packets with CR LF line ends?", B("""
        @attr
        @quote 4 My mail host

        Yes: the areas file is read as text, so CR LF is fine there, but the
        message files are read byte for byte.  A CR before the LF stays part
        of the line, so the blank line between headers and body is not
        blank and the whole article counts as headers.

        The fix is on the packet side: have your unpacker (or the tool on
        the Windows box) write the .MSG files in binary mode.
        """), parent="crlf"),
    Art("sortdate", "tomas", "[tolvane-users] Feature request: sort by date", B("""
        Hi all,

        The article list is sorted by subject, which keeps threads
        together, but in a busy group I'd like to see the newest articles
        first.  Could there be a "sort by date" choice?

        Tomás
        """)),
    Art("crlf.2", "piotr", "Re: [tolvane-users] Packets with CR LF line ends?", B("""
        @attr
        @quote 2 The fix is on

        That was it: there was a "text mode" check box in the packer,
        switched on by default.  Off, and everything looks right.  Thanks!
        """), parent="crlf.1"),
    Art("sortdate.1", "zoe", "Re: [tolvane-users] Feature request: sort by date", B("""
        @attr
        @quote 3 The article list is

        +1, but please keep the subject order as the default.  The thing I
        like about it is that "Re: " written exactly so is ignored, so a
        reply lands right under its article.  (Replies from clients that
        write "RE:" or "Re: Re: " still sort on their own, which is a
        fair price.)
        """), parent="sortdate"),
    Art("batch", "greg", "[tolvane-users] Reply batch not picked up by my uploader", B("""
        I wrote three follow-ups yesterday and answered Yes when Tolvane
        asked about the reply packet at exit, but my uploader says there
        is nothing to send.  Where should REPLY.ZIP end up?
        """)),
    Art("sortdate.2", "ben", "[tolvane-users] Re: Feature request: sort by date", B("""
        @attr
        @quote 2 +1, but please

        Note that the list software put its tag in front of my "Re:" here,
        so this one no longer sorts under the article it answers.  A date
        order would not have that problem.
        """), parent="sortdate.1"),
    Art("batch.1", "dev", "Re: [tolvane-users] Reply batch not picked up by my uploader", B("""
        @attr
        @quote 3 I wrote three

        The finished messages go into RNEWS.MSG (news) and RMAIL.MSG (mail)
        in the working directory.  At exit Tolvane writes the REPLIES file
        and starts your compress command, which puts REPLY.ZIP into the
        reply directory from the settings.  Check that both directories are
        what your uploader expects, and that the compress command works
        when you run it by hand.
        """), parent="batch"),
]

# --------------------------------------------------------------------------
# 0000005: mail.archive (b)

ARCHIVE = [
    Art("rota", "ruth", "Allotment rota for the summer", B("""
        Hello everyone,

        Here is the watering rota for July and August.  Swap with each
        other as you like, just write it on the board in the hut.

          weeks 27-28   plots 1-6
          weeks 29-30   plots 7-12
          weeks 31-32   plots 13-18
          weeks 33-35   plots 19-24

        The hose by the gate leaks; use the one by the compost bays.

        Ruth
        """), to="alex", own_from_line=True),
    Art("order", "shop", "Your order 58213 has shipped", B("""
        Hello Alex Morrow,

        Good news: your order 58213 has left our warehouse.

          1 x Cast iron teapot, 0.6 l, "Kumo"        42.00
          1 x Bamboo tea scoop                        4.50
          shipping                                    5.95

        It should arrive within three working days.  You can follow the
        parcel with the reference LL-58213-GB on the carrier's site.

        Thank you for shopping with Larch & Ladle.
        """), to="alex", no_sig=True, own_from_line=True),
    Art("rota.1", "ben", "Re: Allotment rota for the summer", B("""
        @attr
        @quote 2 weeks 29-30

        Alex and I have swapped: I take weeks 31-32 for him, he takes 29-30
        for me (we're away in late July).  Written on the board.

        Ben
        """), parent="rota", to="ruth", cc="alex", no_sig=True),
    Art("book", "hannah", "Book club: next title", B("""
        Hi all,

        Votes are in for October: it's "The Remains of the Day", by a
        comfortable margin.  We meet on the 12th at mine, 7 pm, and the
        vote for November happens there.

        Hannah
        """), to="alex"),
    Art("book.1", "marta", "Re: Book club: next title", B("""
        @attr
        @quote 3 Votes are in

        I'll join by video if that still works, I'm stuck in Gothenburg
        that week.  I'll bring tea to the November one to make up for it.
        """), parent="book", to="hannah", cc="alex"),
    Art("laptop", "dev", "Old laptop – still want it?", B("""
        Alex,

        I'm clearing out the spare room.  The old ThinkPad-style laptop I
        mentioned is still here: 8 GB RAM, new battery last year, a small
        crack in the lid.  Yours if you want it for the workshop; otherwise
        it goes to the repair cafe on Saturday.
        """), to="alex"),
    Art("bday", "nina", "Mum's birthday", B("""
        Hi Alex,

        Reminder: Mum's birthday is on the 3rd.  I've booked the table at
        the Italian place for eight people on the Saturday after, 1 pm.
        Could you bring the photo album from the loft?  And don't tell her
        about the teapot, it's from both of us.

        Nina
        """), to="alex", no_sig=True),
]

AREAS = [
    # prefix, name, encoding, description, count shown?, kind, articles, start (UTC)
    ("0000001", "comp.lang.misc", "un", "Programming languages in general", True,
     "news", COMP, (2024, 3, 4, 8, 5)),
    ("0000002", "rec.food.tea", "Bn", "Tea: buying, brewing, growing", True,
     "news", TEA, (2024, 3, 4, 9, 40)),
    ("0000003", "email", "mn", "Personal mail", True,
     "mail", EMAIL, (2024, 3, 5, 7, 30)),
    ("0000004", "lists.tolvane-users", "Mn", "Tolvane users mailing list", True,
     "list", LISTS, (2024, 3, 4, 12, 15)),
    ("0000005", "mail.archive", "bn", "Older mail kept from last year", False,
     "mail", ARCHIVE, (2023, 6, 20, 18, 0)),
]


def zone(minutes):
    sign = "+" if minutes >= 0 else "-"
    return "%s%02d%02d" % (sign, abs(minutes) // 60, abs(minutes) % 60)


def rfc_date(utc, person):
    t = utc + datetime.timedelta(minutes=person.tz)
    return "%s, %d %s %d %02d:%02d:%02d %s" % (
        DAYS[t.weekday()], t.day, MONTHS[t.month - 1], t.year,
        t.hour, t.minute, t.second, zone(person.tz))


def short_date(utc, person):
    t = utc + datetime.timedelta(minutes=person.tz)
    return "%s, %d %s %d at %02d:%02d" % (
        DAYS[t.weekday()], t.day, MONTHS[t.month - 1], t.year, t.hour, t.minute)


def ctime(utc):
    return "%s %s %2d %02d:%02d:%02d %d" % (
        DAYS[utc.weekday()], MONTHS[utc.month - 1], utc.day,
        utc.hour, utc.minute, utc.second, utc.year)


def token(rng, n):
    return "".join(rng.choice("0123456789abcdefghijklmnopqrstuvwxyz") for _ in range(n))


def fold(name, value, sep):
    """A header line folded once, at the blank nearest to its middle."""
    cut = value.rfind(" ", 0, len(value) // 2 + 8)
    return f"{name}: {value[:cut]}\n{sep}{value[cut + 1:]}"


def quote(lines, prefix):
    out = []
    for line in lines:
        if prefix and line.startswith(">"):
            out.append(">" + line)
        else:
            out.append((prefix + line).rstrip() if line else prefix.rstrip())
    return out


def expand_body(art, parent):
    lines = []
    for line in art.raw_body.split("\n"):
        if line == "@attr":
            p = parent.who
            text = art.who.attr.format(
                pfrom=p.header(), pname=p.name, paddr=p.addr, pmid=parent.mid,
                pdate=short_date(parent.date, p), psubj=parent.subject)
            lines.extend(text.split("\n"))
        elif line.startswith("@quote "):
            n, _, text = line[7:].partition(" ")
            first = next(i for i, l in enumerate(parent.lines) if text in l)
            picked = parent.lines[first:first + int(n)]
            while picked and not picked[-1]:
                picked.pop()
            lines.extend(quote(picked, art.opts.get("quote_prefix", "> ")))
        else:
            lines.append(line.replace("@LONG", LONG_LINE))
    art.lines = lines  # the part a reply can quote
    sig = art.who.sig
    if sig and not art.opts.get("no_sig"):
        lines = lines + ["", "-- "] + sig
    return lines


def build(area):
    prefix, name, enc, desc, show_count, kind, arts, start = area
    rng = random.Random(f"{SEED}:{prefix}")
    utc = datetime.datetime(*start)
    by_key = {}
    written = []
    for art in arts:
        utc += datetime.timedelta(minutes=rng.randint(25, 540), seconds=rng.randint(0, 59))
        art.date = utc
        parent = by_key.get(art.parent)
        who, o = art.who, art.opts
        if kind == "news":
            art.mid = f"<{token(rng, 8)}${token(rng, 3)}$1@{who.site}>"
        else:
            host = who.addr.split("@")[1]
            art.mid = f"<{utc:%Y%m%d%H%M%S}.{token(rng, 6)}@{host}>"
        art.refs = (parent.refs + [parent.mid]) if parent else []
        by_key[art.key] = art
        body = expand_body(art, parent)
        if o.get("hidden"):
            continue

        h = []
        subject = None
        if art.subject is not None:
            subject = (fold("Subject", art.subject, " ") if o.get("fold_subject")
                       else f"Subject: {art.subject}")
            if o.get("encode_words"):
                subject = f"Subject: {encoded_b(art.subject)}"
        refs = " ".join(art.refs)
        references = None
        if refs:
            references = (fold("References", refs, "\t") if o.get("fold_refs")
                          else f"References: {refs}")
        utf8 = any(ord(c) > 127 for c in who.name + "".join(body) + (art.subject or ""))
        mime = ["MIME-Version: 1.0",
                "Content-Type: text/plain; charset=%s" % ("utf-8" if utf8 else "us-ascii"),
                "Content-Transfer-Encoding: %s" % ("8bit" if utf8 else "7bit")]
        if kind == "news":
            groups = o.get("groups", name)
            h.append(f"Path: {READER_SITE}!feed.example.org!{who.site}!not-for-mail")
            h.append(f"From: {who.header()}")
            h.append(f"Newsgroups: {groups}")
            if subject:
                h.append(subject)
            h.append(f"Date: {rfc_date(utc, who)}")
            if who.org:
                h.append(f"Organization: {who.org}")
            h.append(f"Lines: {len(body)}")
            h.append(f"Message-ID: {art.mid}")
            if references:
                h.append(references)
            if o.get("reply_to"):
                h.append(f"Reply-To: {o['reply_to']}")
            if o.get("followup_to"):
                h.append(f"Followup-To: {o['followup_to']}")
            if utf8:
                h.extend(mime)
            h.append(f"X-Newsreader: {who.agent}")
        else:
            to = P[o["to"]].header() if o.get("to") else LIST_ADDR
            if kind == "mail":
                h.append(f"Return-Path: <{who.addr}>")
                h.append("Received: from mail.%s (mail.%s [192.0.2.%d])\n\tby mx.morrow."
                         "example.net with ESMTP id %s; %s" % (
                             who.addr.split("@")[1], who.addr.split("@")[1],
                             rng.randint(10, 250), token(rng, 10),
                             rfc_date(utc + datetime.timedelta(seconds=7), P["alex"])))
            author = (f"{encoded_q(who.name)} <{who.addr}>" if o.get("encode_words")
                      else who.header())
            h.append(f"From: {author}")
            h.append(f"To: {to}")
            if o.get("cc"):
                cc = o["cc"]
                h.append(f"Cc: {P[cc].header() if cc in P else cc}")
            if subject:
                h.append(subject)
            h.append(f"Date: {rfc_date(utc, who)}")
            h.append(f"Message-ID: {art.mid}")
            if parent:
                h.append(f"In-Reply-To: {parent.mid}")
                if not o.get("no_references"):
                    h.append(references)
            if o.get("reply_to"):
                h.append(f"Reply-To: {o['reply_to']}")
            if kind == "list":
                h.append("List-Id: Tolvane users <tolvane-users.lists.example.org>")
                h.append(f"List-Post: <mailto:{LIST_ADDR}>")
                h.append("Precedence: list")
            h.extend(mime)
            h.append(f"X-Mailer: {who.agent}")
        text = "\n".join(h) + "\n\n" + "\n".join(body) + "\n"
        if o.get("own_from_line"):
            text = f"From {who.addr} {ctime(utc)}\n" + text
        written.append((art, text.encode("utf-8")))
    return written


def encode(enc, arts):
    out = bytearray()
    for art, data in arts:
        letter = enc[0]
        if letter == "u":
            out += b"#! rnews %d\n" % len(data) + data
        elif letter == "m":
            lines = data.split(b"\n")
            lines = [b">" + l if l.startswith(b"From ") else l for l in lines]
            out += b"From %s %s\n" % (art.who.addr.encode(), ctime(art.date).encode())
            out += b"\n".join(lines)
        elif letter == "M":
            out += CTRL_A_LINE + data + CTRL_A_LINE
        else:
            out += struct.pack(">I", len(data)) + data
    return bytes(out)


# The packet maker's notice, which the reader shows beside the packet window.
INFO = """Norrvik Offline News -- packet of Monday, 4 March 2024

This packet holds 45 articles in five areas: two newsgroups and three
mail areas, one for each message-file layout.

Replies go into REPLY.ZIP; bring it along at your next call and we send
them on. Questions to the sysop: sysop@norrvik.example.net.

Hälsningar, Åsa
"""


def write(target):
    target.mkdir(parents=True, exist_ok=True)
    areas = ["# Tolvane sample packet: prefix, area, encoding, description, count"]
    for area in AREAS:
        prefix, name, enc, desc, show_count = area[:5]
        arts = build(area)
        (target / f"{prefix}.MSG").write_bytes(encode(enc, arts))
        line = f"{prefix}\t{name}\t{enc}\t{desc}"
        areas.append(line + (f"\t{len(arts)}" if show_count else ""))
        print(f"{prefix}.MSG  {name:<20} {enc:<3} {len(arts):2d} messages")
    (target / "AREAS").write_bytes(("\n".join(areas) + "\n").encode("utf-8"))
    (target / "INFO").write_bytes(INFO.encode("utf-8"))


def split_messages(enc, data):
    """The messages of a message file, or raise ValueError."""
    msgs, pos = [], 0
    while pos < len(data):
        if enc in "bB":
            n = struct.unpack(">I", data[pos:pos + 4])[0]
            if pos + 4 + n > len(data):
                raise ValueError(f"length {n} at {pos} runs past the end")
            msgs.append(data[pos + 4:pos + 4 + n])
            pos += 4 + n
        elif enc == "u":
            eol = data.index(b"\n", pos) + 1
            head = data[pos:eol]
            if not head.startswith(b"#! rnews "):
                raise ValueError(f"no '#! rnews' line at {pos}")
            n = int(head[9:])
            msgs.append(data[eol:eol + n])
            pos = eol + n
        elif enc == "M":
            end = data.find(CTRL_A_LINE, pos + 5)
            if not data.startswith(CTRL_A_LINE, pos) or end < 0:
                raise ValueError(f"message at {pos} is not enclosed in Ctrl-A lines")
            msgs.append(data[pos + 5:end])
            pos = end + 5
        else:
            if not data.startswith(b"From ", pos):
                raise ValueError(f"no 'From ' line at {pos}")
            nxt = data.find(b"\nFrom ", pos)
            end = len(data) if nxt < 0 else nxt + 1
            msgs.append(data[data.index(b"\n", pos) + 1:end])
            pos = end
    return msgs


def check(target):
    ok = True
    for line in (target / "AREAS").read_text("utf-8").splitlines():
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        prefix, name, enc = fields[:3]
        try:
            msgs = split_messages(enc[0], (target / f"{prefix}.MSG").read_bytes())
        except (ValueError, struct.error) as err:
            print(f"{prefix}.MSG: {err}")
            ok = False
            continue
        count = fields[4] if len(fields) > 4 else "?"
        bad = [i for i, m in enumerate(msgs) if b"\n\n" not in m or not m.endswith(b"\n")]
        if count not in ("?", str(len(msgs))) or bad:
            ok = False
        print(f"{name:<20} {enc:<3} {len(msgs):2d} messages (AREAS says {count})"
              + (f", without headers and body: {bad}" if bad else ""))
    return ok


def main():
    default = Path(__file__).resolve().parent.parent / "examples" / "sample"
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("dir", nargs="?", type=Path, default=default)
    ap.add_argument("--check", action="store_true",
                    help="read the packet in DIR back instead of writing it")
    args = ap.parse_args()
    if args.check:
        return 0 if check(args.dir) else 1
    write(args.dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
