// The dialogs of one composition: the message-control dialog and the mail
// and news dialogs it runs first.
#pragma once

#include <cstddef>
#include <optional>

class QWidget;

namespace tolvane {

struct TAppContext;
struct TGroup;
enum class TReplyKind;

// Runs the message-control dialog modally for one message and discards it
// (with its temporary files) when it closes: with an area and a position a
// reply to that article, with news and an area alone a new article to it,
// with mail and no area a new mail.
void RunMessageDialog(TAppContext& context, QWidget* parent, TReplyKind kind, const TGroup* area,
                      std::optional<std::size_t> position);

}  // namespace tolvane
