#include "ui/msg_edit_dialog.h"

namespace tolvane {

void RunMessageDialog(TAppContext& /*context*/, QWidget* /*parent*/, TReplyKind /*kind*/, const TGroup* /*area*/,
                      std::optional<std::size_t> /*position*/) {}

}  // namespace tolvane
