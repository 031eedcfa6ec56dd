#include "ui/kesp_app.h"

#include <filesystem>
#include <system_error>

#include "app/run_directories.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "reply/reply_packet.h"
#include "ui/main_frame.h"

namespace tolvane {

TKESPApp::TKESPApp(TPrompter& prompter, TLauncher& launcher, THelpViewer& help)
    : Context_{Config, Batches, Records, prompter, launcher, help} {}

TKESPApp::~TKESPApp() = default;

void TKESPApp::StartUp(const std::string& programPath, const TXdgEnvironment& environment) {
  Frame_ = std::make_unique<TMainFrame>(Context_, [this] { return ConfirmExit(); });
  SetIniPath(Config, programPath, environment);
  SetUserDirectories(Config, environment);
  if (const TResult loaded = LoadSettings(Config); loaded.Failed()) {
    Context_.Prompter.Show(
        {"The settings could not be read; the program starts without them.\n" + loaded.Problem().Describe(), "Settings",
         TIcon::Warning, TButtons::Ok});
  }
  Batches.SetBatchPaths(Config);
  if (const TResult entered = EnterRunDirectories(Config); entered.Failed()) {
    Context_.Prompter.Show({"A directory named in the settings could not be used; the program goes on without it.\n" +
                                entered.Problem().Describe(),
                            "Settings", TIcon::Warning, TButtons::Ok});
  }
  Frame_->show();
}

bool TKESPApp::ConfirmExit() {
  if (Batches.NewsCount != 0 || Batches.MailCount != 0) {
    const TAnswer answer = Context_.Prompter.Show({"Do you want to save replies to reply packet?",
                                                   "Create Reply Packet", TIcon::Question, TButtons::YesNoCancel});
    if (answer == TAnswer::Cancel) return false;
    if (answer == TAnswer::Yes) {
      std::error_code ignored;
      std::filesystem::remove(DisplayFilePath(Config), ignored);
      if (const TResult built = BuildReplyPacket(Batches, Config, Context_.Launcher); built.Failed()) {
        Context_.Prompter.Show({"The reply packet could not be built:\n" + built.Problem().Describe() +
                                    "\n\nYour replies are kept in the batches. Mend the settings in "
                                    "Preferences and choose Exit again, or answer No to leave without "
                                    "a reply packet.",
                                "Create Reply Packet", TIcon::Error, TButtons::Ok});
        return false;
      }
    }
  }
  Context_.Help.Close(std::string(kHelpFileName));
  return true;
}

}  // namespace tolvane
