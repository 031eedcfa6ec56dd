#include "ui/article_window.h"

namespace tolvane {

TArticleWindow::TArticleWindow(TKESPClient& client, TGroup& /*area*/, std::vector<std::size_t> /*selection*/)
    : TChildWindow(client) {}

}  // namespace tolvane
