// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric ids of the main menu's commands, of the dialog templates'
// controls and of the child windows' controls. Menu actions and controls
// carry these, so command routing and tests find them by id.
#pragma once

namespace tolvane {

// Menu commands. The ids from 24000 up are the standard frame, edit and
// window commands; the others are the program's own.
inline constexpr int kCmAbout = 201;
inline constexpr int kCmPreferences = 202;
inline constexpr int kCmSaveSettings = 203;
inline constexpr int kCmOpenFolder = 205;
inline constexpr int kCmFixedFont = 206;
inline constexpr int kCmHelpContents = 207;
inline constexpr int kCmHelpUsing = 208;
inline constexpr int kCmSaveAttachments = 209;   // the active article window's attachments
inline constexpr int kCmOutgoingMessages = 240;  // the Outgoing Messages window
// Read marks.
inline constexpr int kCmMarkRead = 260;        // the selected articles, or the shown one
inline constexpr int kCmMarkUnread = 261;      // the same, unmarked
inline constexpr int kCmMarkAreaRead = 262;    // every article of the area (of the packet window's selected area)
inline constexpr int kCmNextUnread = 263;      // the next unread article, on into the next area
inline constexpr int kCmReadOnToUnread = 264;  // Space at an article's end reads the next unread one
inline constexpr int kCmViewInViewer = 270;    // the active article window's article in the external viewer
inline constexpr int kCmAllHeaders = 271;      // every header line, or the short list, in the article windows
inline constexpr int kCmWrapLongLines = 272;   // long lines of the article windows wrapped, or scrolled
inline constexpr int kCmOpenAttachment = 273;  // one of the active article window's attachments, opened
// The View menu: how the active group window lists its articles.
inline constexpr int kCmViewThreads = 280;
inline constexpr int kCmSortSubject = 281;
inline constexpr int kCmSortDate = 282;
inline constexpr int kCmSortAuthor = 283;
inline constexpr int kCmSortLines = 284;
inline constexpr int kCmShowAll = 285;
inline constexpr int kCmShowUnreadOnly = 286;
inline constexpr int kCmSearchAllAreas = 287;  // the search across every open area
inline constexpr int kCmExit = 24310;
inline constexpr int kCmEditCopy = 24323;
inline constexpr int kCmOpenAreas = 24332;
inline constexpr int kCmCloseChild = 24339;  // closes the active child window
inline constexpr int kCmEditFind = 24351;
inline constexpr int kCmEditFindNext = 24353;
inline constexpr int kCmCascade = 24361;
inline constexpr int kCmTile = 24362;
inline constexpr int kCmArrangeIcons = 24364;
inline constexpr int kCmCloseAll = 24365;
inline constexpr int kCmNextChild = 24366;  // activates the next child window

// Controls. A static text that no one refers to has no id.
inline constexpr int kIdNone = -1;
inline constexpr int kIdOk = 1;      // accepts the dialog
inline constexpr int kIdCancel = 2;  // rejects the dialog

// The dialog that picks attachments and a folder (the prompter's pick).
inline constexpr int kIdPickItems = 101;
inline constexpr int kIdPickFolder = 102;
inline constexpr int kIdPickBrowse = 103;
inline constexpr int kIdPickOpen = 104;

// "PREFER": the Preferences dialog's fields.
inline constexpr int kIdPrefStartupDir = 101;
inline constexpr int kIdPrefReplyDir = 102;
inline constexpr int kIdPrefSignature = 104;
inline constexpr int kIdPrefCompressCommand = 105;
inline constexpr int kIdPrefEditor = 106;
inline constexpr int kIdPrefViewer = 107;
inline constexpr int kIdPrefWorkDir = 109;
inline constexpr int kIdPrefName = 110;
inline constexpr int kIdPrefAddress = 111;
inline constexpr int kIdPrefOrganization = 112;
inline constexpr int kIdPrefBrowseStartupDir = 121;  // each Browse button chooses its field's folder or file
inline constexpr int kIdPrefBrowseWorkDir = 122;
inline constexpr int kIdPrefBrowseReplyDir = 123;
inline constexpr int kIdPrefBrowseSignature = 124;

// "MSGCONTROL": the message-control dialog's buttons besides OK and Cancel.
inline constexpr int kIdMsgEditMessage = 101;
inline constexpr int kIdMsgEditHeaders = 102;

// "MAILINFO" and "NEWSINFO": labels and fields.
inline constexpr int kIdInfoSubjectLabel = 101;
inline constexpr int kIdInfoFirstLabel = 102;  // "&To:" or "&Groups:"
inline constexpr int kIdMailTo = 110;
inline constexpr int kIdInfoSubject = 111;
inline constexpr int kIdNewsGroups = 112;

// "FIND": the text that Find looks for.
inline constexpr int kIdFindText = 101;

// "SEARCH": what Search All Areas looks for, and where.
inline constexpr int kIdSearchText = 101;
inline constexpr int kIdSearchArticles = 102;
inline constexpr int kIdSearchSubjects = 103;
inline constexpr int kIdSearchAuthors = 104;
inline constexpr int kIdSearchMatchCase = 105;

// The packet window.
inline constexpr int kIdPacketList = 101;
inline constexpr int kIdPacketOpen = 102;
inline constexpr int kIdPacketClose = 103;

// The group window.
inline constexpr int kIdGroupList = 101;
inline constexpr int kIdGroupRead = 102;
inline constexpr int kIdGroupClose = 103;
inline constexpr int kIdGroupMail = 104;
inline constexpr int kIdGroupPost = 105;
inline constexpr int kIdGroupSave = 106;
inline constexpr int kIdGroupReplyAll = 107;

// The article window.
inline constexpr int kIdArticleText = 101;
inline constexpr int kIdArticlePrev = 102;
inline constexpr int kIdArticleClose = 103;
inline constexpr int kIdArticleNext = 104;
inline constexpr int kIdArticleSave = 106;
inline constexpr int kIdArticlePostReply = 107;
inline constexpr int kIdArticleMailReply = 108;
inline constexpr int kIdArticleReplyAll = 109;

// The Outgoing Messages window.
// The frame's status bar: the count of messages waiting in the batches.
inline constexpr int kIdWaitingCount = 901;

inline constexpr int kIdOutgoingList = 101;
inline constexpr int kIdOutgoingView = 102;
inline constexpr int kIdOutgoingClose = 103;
inline constexpr int kIdOutgoingEdit = 104;
inline constexpr int kIdOutgoingDelete = 105;
inline constexpr int kIdOutgoingSendAgain = 106;
inline constexpr int kIdOutgoingSent = 107;

// The search results window.
inline constexpr int kIdResultsList = 101;
inline constexpr int kIdResultsRead = 102;
inline constexpr int kIdResultsClose = 103;
inline constexpr int kIdResultsMail = 104;
inline constexpr int kIdResultsPost = 105;
inline constexpr int kIdResultsSave = 106;

// The packet notice window.
inline constexpr int kIdNoticeText = 101;

}  // namespace tolvane
