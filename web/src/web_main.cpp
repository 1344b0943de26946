// The program in a browser page: one game session fed by the page's pointer events and frames,
// the bar and the table drawn into one picture that the page puts on its canvas, the settings and
// saved games in the page's storage folder.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/about_dialog.h"
#include "catalogue/game_lists.h"
#include "catalogue/game_session.h"
#include "catalogue/number_dialog.h"
#include "catalogue/select_game_dialog.h"
#include "framework/game.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "render/button_bar.h"
#include "render/card_images.h"
#include "render/customize_dialog.h"
#include "render/skin.h"
#include "render/sprite.h"
#include "render/table.h"
#include "web_dialogs.h"
#include "web_host.h"

namespace solvenna::web {

namespace {

using Json = nlohmann::json;

// The folders the page fills before the program starts: the skin and rules page it downloads,
// and the storage folder it keeps in the browser's database.
constexpr char kSkinDir[] = "/skin";
constexpr char kHelpDir[] = "/help";
constexpr char kHelpUrl[] = "help/";
constexpr char kSettingsFile[] = "/data/registry.json";
constexpr char kSaveDir[] = "/data/saves";

constexpr int kTimerMs = 30;
// Ticks caught up in one frame after the page was slow; a longer gap is simply skipped.
constexpr int kMaxTicksPerFrame = 4;
constexpr int kMaxMessagesPerPump = 10000;

// The program's keys, as the page names them (KeyboardEvent.key); control stands for Ctrl or
// Command, and shift counts only beside it.
struct CommandKey {
  std::string_view key;
  bool control;
  bool shift;
  int command;
};
constexpr CommandKey kCommandKeys[] = {
    {"z", true, false, cmd::kUndo},
    {"Z", true, false, cmd::kUndo},
    {"z", true, true, cmd::kRedo},
    {"Z", true, true, cmd::kRedo},
    {"y", true, false, cmd::kRedo},
    {"Y", true, false, cmd::kRedo},
    {"r", true, false, cmd::kRestart},
    {"R", true, false, cmd::kRestart},
    {"o", true, false, cmd::kSelectPatience},
    {"O", true, false, cmd::kSelectPatience},
    {"F2", false, false, cmd::kDeal},
    {"F1", false, false, cmd::kRulesOfThisGame},
};

// The first pixel from the left where two rows differ, or -1; compared two pixels at a time.
int FirstDifference(const Colour* a, const Colour* b, int width) {
  int x = 0;
  for (; x + 2 <= width; x += 2) {
    std::uint64_t wa;
    std::uint64_t wb;
    std::memcpy(&wa, a + x, sizeof wa);
    std::memcpy(&wb, b + x, sizeof wb);
    if (wa != wb) return a[x] != b[x] ? x : x + 1;
  }
  return x < width && a[x] != b[x] ? x : -1;
}

// The last pixel where two rows differ, searching from the right down to `first` (which differs).
int LastDifference(const Colour* a, const Colour* b, int first, int width) {
  int x = width;
  for (; x - 2 >= first; x -= 2) {
    std::uint64_t wa;
    std::uint64_t wb;
    std::memcpy(&wa, a + x - 2, sizeof wa);
    std::memcpy(&wb, b + x - 2, sizeof wb);
    if (wa != wb) return a[x - 1] != b[x - 1] ? x - 1 : x - 2;
  }
  return first;
}

// clang-format off
EM_JS(void, page_set_title, (const char* title), {
  SolvennaPage.setTitle(UTF8ToString(title));
});
EM_JS(void, page_toggle_full_screen, (), { SolvennaPage.toggleFullScreen(); });
EM_JS(void, page_closed, (), { SolvennaPage.closed(); });
// clang-format on

// The largest display scale whose table and bar fit a canvas of this many device pixels.
int ScaleForCanvas(int width, int height) {
  for (int scale = kMaxDisplayScale; scale > 1; --scale) {
    if (kTableBaseWidth * scale <= width &&
        (kTableBaseHeight + ButtonBarModel::kBaseHeight) * scale <= height) {
      return scale;
    }
  }
  return 1;
}

// The first start points every skin value at the page's skin, as an installation does.
void WriteInstallationValues(Registry& registry) {
  if (registry.KeyExists(SettingsKeyPath(kDirKey))) return;
  Registry::Batch batch(registry);
  const std::string key = SettingsKeyPath(kDirKey);
  const std::string skin(kSkinDir);
  for (const std::string_view name :
       {skin::kCards, skin::kPiles, skin::kMenu, skin::kButtons, skin::kMsgBox,
        skin::kPopupMenuItems, skin::kTable, skin::kWinSprite, skin::kLoseSprite, skin::kWinText,
        skin::kLoseText}) {
    for (const std::string_view suffix :
         {std::string_view(), skin::kResolutionSuffix, skin::kScale3Suffix, skin::kScale4Suffix}) {
      const std::string value = std::string(name) + std::string(suffix);
      registry.SetString(key, value, skin + "/" + value + ".png");
    }
  }
  const std::string deck(skin::kDeck);
  registry.SetString(key, deck, skin + "/" + deck);
  registry.SetString(key, deck + std::string(skin::kResolutionSuffix),
                     skin + "/" + deck + std::string(skin::kResolutionSuffix));
  registry.SetString(key, skin::kBackground, skin + "/" + std::string(skin::kBackground));
  registry.SetString(key, skin::kHelp, kHelpDir);
  registry.SetString(key, skin::kSave, kSaveDir);
}

class App {
 public:
  App() : registry_(kSettingsFile), look_(&registry_) {
    SetDefaultClock(&clock_);
    WriteInstallationValues(registry_);
    SetImageDecoder(&decoder_);
    LoadTextColour(&registry_);
    LoadAnimation(&registry_);
    InstallCardPainter(&painter_);
    InstallTableLook(&look_);
    Host host;
    host.clock = &clock_;
    host.registry = &registry_;
    host.view = &viewQueue_;
    host.text = &text_;
    host.images = &decoder_;
    host.boxes = &boxes_;
    host.help = &help_;
    host.dialogs = &dialogs_;
    session_ = std::make_unique<GameSession>(host, &frameQueue_);
    ConnectDialogs();
  }

  ~App() {
    session_.reset();
    InstallTableLook(nullptr);
    InstallCardPainter(nullptr);
    SetImageDecoder(nullptr);
    SetDefaultClock(nullptr);
  }

  bool Start(int width, int height) {
    Resize(width, height);
    if (!session_->Start(GetRecentGame(&registry_, 0))) return false;
    Pump();
    return true;
  }

  void Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    ApplyScale(ScaleForCanvas(width_, height_));
    bar_.SetWidth(width_);
    barHeight_ = std::min(ButtonBarModel::Height(), height_);
    session_->SetViewSize(width_, std::max(1, height_ - barHeight_));
    barDirty_ = true;
    dirty_ = true;
  }

  // A press, move or release of the pointer at a canvas point in device pixels.
  void Pointer(int kind, int x, int y) {
    Game* game = session_->CurrentGame();
    if (game == nullptr || closed_) return;
    if (kind == kDown) {
      if (y < barHeight_) {
        const int command = bar_.Hit(x, y);
        if (command != 0) viewQueue_.Post(Message{msg::kCommand, command, 0, {}});
      } else {
        stylusDown_ = true;
        const Point p = TablePoint(*game, x, y);
        game->OnStylusDown(p.x, p.y);
      }
    } else if (kind == kMove) {
      if (!stylusDown_) return;
      const Point p = TablePoint(*game, x, y);
      game->OnStylusMove(p.x, p.y);
    } else if (kind == kUp) {
      if (!stylusDown_) return;
      stylusDown_ = false;
      const Point p = TablePoint(*game, x, y);
      game->OnStylusUp(p.x, p.y);
    } else if (kind == kCancel) {
      // The pointer was taken away (a system gesture, the page hidden): the cards go back.
      stylusDown_ = false;
      if (game->IsDragging()) game->CancelDrag();
    }
    dirty_ = true;
    Pump();
  }

  // Keys the page passes on: the overlays' keys and the program's shortcuts.
  void Key(const std::string& key, bool control, bool shift) {
    Game* game = session_->CurrentGame();
    if (game == nullptr || closed_) return;
    int command = 0;
    for (const CommandKey& k : kCommandKeys) {
      if (key == k.key && control == k.control && (!control || shift == k.shift))
        command = k.command;
    }
    if (command != 0) {
      viewQueue_.Post(Message{msg::kCommand, command, 0, {}});
    } else {
      std::optional<OverlayKey> overlay;
      if (key == "Escape") overlay = OverlayKey::kEscape;
      if (key == "Enter") overlay = OverlayKey::kEnter;
      if (key == "ArrowUp") overlay = OverlayKey::kUp;
      if (key == "ArrowDown") overlay = OverlayKey::kDown;
      if (!(overlay && game->OnOverlayKey(*overlay)) && game->IsDealing()) {
        game->FinishOpeningDeal();
      }
    }
    dirty_ = true;
    Pump();
  }

  void Command(int id) {
    if (closed_) return;
    viewQueue_.Post(Message{msg::kCommand, id, 0, {}});
    Pump();
  }

  // The game `id` with deal `number` on the table at once, without the question a deal in progress
  // asks (the page's hook for tests and links).
  bool Deal(int id, int number) {
    if (closed_) return false;
    if (session_->CurrentId() != id && !session_->SwitchTo(static_cast<GameId>(id))) return false;
    Pump();
    viewQueue_.Post(Message{msg::kStartDeal, id, number, {}});
    Pump();
    return true;
  }

  // A frame of the page at `now` milliseconds: the timer's ticks that fell due, then the picture
  // when it changed. Returns true when the picture was drawn again.
  bool Frame(double now) {
    Game* game = session_->CurrentGame();
    if (game != nullptr && NeedsTicks(*game)) {
      if (lastTick_ < 0 || now - lastTick_ > kTimerMs * kMaxTicksPerFrame)
        lastTick_ = now - kTimerMs;
      while (now - lastTick_ >= kTimerMs) {
        lastTick_ += kTimerMs;
        game->OnTimer();
        Pump();
        game = session_->CurrentGame();
        if (game == nullptr || !NeedsTicks(*game)) break;
      }
      dirty_ = true;
    } else {
      lastTick_ = -1;
    }
    if (!dirty_) return false;
    dirty_ = false;
    Compose();
    return true;
  }

  // The game in progress is kept as it stands (the page is being hidden or closed).
  void Keep() {
    Game* game = session_->CurrentGame();
    if (game == nullptr || closed_) return;
    stylusDown_ = false;
    game->SaveGame();
    AddRecentGame(&registry_, session_->CurrentId());
    savedSignature_ = Signature(*game);
  }

  void KeepWhenSettled() { KeepChanges(); }

  // What the page draws: the changed rectangle of the RGBA picture.
  const std::int32_t* FrameInfo() const { return frameInfo_; }

  std::string StateJson() {
    Game* game = session_->CurrentGame();
    if (game == nullptr) return "{}";
    const Point origin = game->TableOrigin();
    Json piles = Json::array();
    for (const Pile* p : game->piles) {
      Json cards = Json::array();
      for (const Card& c : p->cards) cards.push_back({c.id, c.faceDown});
      Json top = nullptr;
      Point corner;
      if (!p->IsEmpty() && p->GetCardPos(p->Count() - 1, corner)) {
        top = {corner.x + origin.x + cardWidth / 2, corner.y + origin.y + barHeight_ + 2};
      }
      const Rect r = p->GetRect();
      piles.push_back(
          {{"kind", p->kind},
           {"cards", cards},
           {"top", top},
           {"centre",
            {origin.x + (r.left + r.right) / 2, origin.y + barHeight_ + (r.top + r.bottom) / 2}}});
    }
    Json buttons = Json::array();
    for (const ButtonBarModel::Button& b : bar_.Buttons()) {
      buttons.push_back({{"command", b.command},
                         {"x", b.x + bar_.ButtonSize() / 2},
                         {"y", ButtonBarModel::kTopMargin + bar_.ButtonSize() / 2}});
    }
    return Json{{"game", game->GetGameId()},
                {"name", game->GetName()},
                {"number", game->gameNumber},
                {"scale", displayScale},
                {"canvas", {width_, height_}},
                {"settled", !game->HasPendingMoves() && !game->IsDragging()},
                {"inProgress", !game->IsFinished()},
                {"undo", game->undo.Count()},
                {"buttons", buttons},
                {"piles", piles}}
        .dump();
  }

  static constexpr int kDown = 0;
  static constexpr int kMove = 1;
  static constexpr int kUp = 2;
  static constexpr int kCancel = 3;

 private:
  // What the game posts to the view comes back through here, as the event loop would bring it.
  class ViewQueue final : public MessageSink {
   public:
    explicit ViewQueue(App& app) : app_(app) {}
    void Post(const Message& message) override { app_.viewMessages_.push_back(message); }
    void Send(const Message& message) override { app_.DeliverToView(message); }
    void Invalidate() override { app_.dirty_ = true; }

   private:
    App& app_;
  };
  class FrameQueue final : public MessageSink {
   public:
    explicit FrameQueue(App& app) : app_(app) {}
    void Post(const Message& message) override { app_.frameMessages_.push_back(message); }
    void Send(const Message& message) override { app_.DeliverToFrame(message); }

   private:
    App& app_;
  };

  void ConnectDialogs() {
    GameSession& session = *session_;
    session.selectGameDialog = [this](GameId current) {
      if (!imageList_) {
        Bitmap strip;
        imageList_ = decoder_.Decode(std::string(kSkinDir) + "/builtin/imagelist.png", strip)
                         ? std::move(strip)
                         : Bitmap();
      }
      auto showRules = [this](GameId id) { session_->ShowRules(id); };
      return ShowSelectGameDialog(dialogs_, &registry_, current, &*imageList_, showRules);
    };
    session.gameNumberDialog = [this](int currentNumber) {
      return ShowGameNumberDialog(dialogs_, currentNumber);
    };
    session.aboutDialog = [this] { ShowAboutDialog(dialogs_); };
    session.customizeDialog = [this] {
      if (!ShowCustomizeDialog(dialogs_, &registry_, &decoder_)) return false;
      LoadCardBack(&registry_);
      LoadTextColour(&registry_);
      LoadAnimation(&registry_);
      return true;
    };
  }

  void ApplyScale(int scale) {
    if (scale == appliedScale_) return;
    appliedScale_ = scale;
    SetDisplayScale(scale);
    highResolution = displayScale >= 2;
    LoadCardImages(&registry_);
    LoadPileMarkers(&registry_);
    look_.LoadOverlays(kTableBaseWidth * displayScale);
    look_.LoadEndGamePicturesOnFirstUse();
    look_.DiscardBackground();
    bar_.Load(&registry_, width_);
    if (Game* game = session_->CurrentGame()) {
      for (Pile* p : game->piles) p->MarkDirty();
    }
  }

  Point TablePoint(const Game& game, int x, int y) const {
    const Point origin = game.TableOrigin();
    return Point{x - origin.x, y - barHeight_ - origin.y};
  }

  static bool NeedsTicks(const Game& game) {
    return game.HasPendingMoves() || game.IsDragging() || (game.timing && game.inProgress);
  }

  // Handles the posted messages, as the event loop does between events.
  void Pump() {
    for (int guard = 0; guard < kMaxMessagesPerPump; ++guard) {
      if (!viewMessages_.empty()) {
        const Message m = viewMessages_.front();
        viewMessages_.pop_front();
        DeliverToView(m);
      } else if (!frameMessages_.empty()) {
        const Message m = frameMessages_.front();
        frameMessages_.pop_front();
        DeliverToFrame(m);
      } else {
        break;
      }
    }
    dirty_ = true;
  }

  void DeliverToView(const Message& message) {
    // A desktop window comes back to the front after a dialog; the page's dialog is part of it.
    if (message.id == msg::kAfterDialog) return;
    session_->HandleMessage(message);
  }

  void DeliverToFrame(const Message& message) {
    switch (message.id) {
      case msg::kSetTitle:
        page_set_title(message.text.c_str());
        break;
      case msg::kToggleFullScreen:
        page_toggle_full_screen();
        break;
      case msg::kButtonState:
        if (bar_.SetState(static_cast<int>(message.wParam), message.lParam != 0)) barDirty_ = true;
        break;
      case msg::kClose:
        // The session has closed its game (saved, and ended uncounted): nothing may touch it
        // again, or the next keep would write the ended game over the one kept for next time.
        closed_ = true;
        page_closed();
        break;
      default:
        break;
    }
  }

  // The table as it stands, to tell a settled change from the last one kept.
  static std::vector<std::int32_t> Signature(const Game& game) {
    std::vector<std::int32_t> words{game.GetGameId(), game.gameNumber,
                                    static_cast<std::int32_t>(game.undo.Count()),
                                    game.IsFinished() ? 1 : 0};
    for (const Pile* p : game.piles) {
      words.push_back(-2 - p->Count());
      for (const Card& c : p->cards) words.push_back(c.id * 2 + (c.faceDown ? 1 : 0));
    }
    return words;
  }

  // A phone may end the page without a word: every settled change of the table is kept soon after.
  void KeepChanges() {
    Game* game = session_->CurrentGame();
    if (game == nullptr || closed_ || game->HasPendingMoves() || game->IsDragging() ||
        stylusDown_) {
      return;
    }
    std::vector<std::int32_t> now = Signature(*game);
    if (now == savedSignature_) return;
    Keep();
  }

  // The bar above the table, both as RGBA; only the rectangle that changed is handed over. Rows
  // are compared with the last picture, and only the span that changed is converted.
  void Compose() {
    Game* game = session_->CurrentGame();
    const std::size_t size = static_cast<std::size_t>(width_) * height_;
    // Another shape of the same area is a new picture too: the page's canvas starts empty.
    const bool fresh = rgba_.size() != size || frameInfo_[1] != width_ || frameInfo_[2] != height_;
    if (fresh) {
      rgba_.assign(size, 0);
      shown_.assign(size, 0);
      barDirty_ = true;
    }
    if (barDirty_ || barPicture_.Width() != width_ || barPicture_.Height() != barHeight_) {
      barPicture_ = Bitmap(width_, std::max(1, barHeight_), Rgb(0, 0, 0));
      bar_.Draw(barPicture_);
    }
    if (game != nullptr) game->Paint(screen_);
    std::vector<Colour> black;
    int left = width_;
    int top = height_;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < height_; ++y) {
      const Colour* row = nullptr;
      int rowWidth = 0;
      if (y < barHeight_) {
        if (!barDirty_ && !fresh) continue;
        row = barPicture_.Row(y);
        rowWidth = barPicture_.Width();
      } else if (y - barHeight_ < screen_.Height()) {
        row = screen_.Row(y - barHeight_);
        rowWidth = screen_.Width();
      }
      // A picture older than the last resize does not cover the whole canvas: black beyond it.
      if (row == nullptr || rowWidth < width_) {
        black.assign(static_cast<std::size_t>(width_), Rgb(0, 0, 0));
        if (row != nullptr) std::copy(row, row + rowWidth, black.begin());
        row = black.data();
      }
      const std::size_t offset = static_cast<std::size_t>(y) * width_;
      Colour* last = shown_.data() + offset;
      const int first = FirstDifference(last, row, width_);
      if (first < 0) continue;
      const int end = LastDifference(last, row, first, width_) + 1;
      std::uint32_t* out = rgba_.data() + offset;
      for (int x = first; x < end; ++x) {
        const Colour c = row[x];
        last[x] = c;
        // 0xFFRRGGBB to the bytes R, G, B, A (a little-endian word 0xAABBGGRR).
        out[x] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
      }
      left = std::min(left, first);
      right = std::max(right, end);
      top = std::min(top, y);
      bottom = y + 1;
    }
    barDirty_ = false;
    const bool changed = right > left;
    frameInfo_[0] = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(rgba_.data()));
    frameInfo_[1] = width_;
    frameInfo_[2] = height_;
    frameInfo_[3] = changed ? left : 0;
    frameInfo_[4] = changed ? top : 0;
    frameInfo_[5] = changed ? right - left : 0;
    frameInfo_[6] = changed ? bottom - top : 0;
  }

  PageClock clock_;
  Registry registry_;
  CanvasTextRenderer text_;
  PageImageDecoder decoder_;
  PageMessageBoxes boxes_;
  PageHelpViewer help_{kHelpDir, kHelpUrl};
  PageDialogRunner dialogs_;
  SkinCardPainter painter_;
  SkinTableLook look_;
  ButtonBarModel bar_;
  ViewQueue viewQueue_{*this};
  FrameQueue frameQueue_{*this};
  std::deque<Message> viewMessages_;
  std::deque<Message> frameMessages_;
  std::unique_ptr<GameSession> session_;
  std::optional<Bitmap> imageList_;
  int appliedScale_ = 0;
  int width_ = 1;
  int height_ = 1;
  int barHeight_ = 0;
  bool stylusDown_ = false;
  bool closed_ = false;
  bool dirty_ = true;
  bool barDirty_ = true;
  double lastTick_ = -1;
  std::vector<std::int32_t> savedSignature_;
  Bitmap screen_;
  Bitmap barPicture_;
  std::vector<std::uint32_t> rgba_;
  std::vector<Colour> shown_;  // the picture as last converted; 0 (never a pixel) at first
  std::int32_t frameInfo_[7] = {};
};

std::unique_ptr<App> app;
std::string lastState;

}  // namespace

}  // namespace solvenna::web

using solvenna::web::app;

extern "C" {

EMSCRIPTEN_KEEPALIVE int web_scale_for(int width, int height) {
  return solvenna::web::ScaleForCanvas(width, height);
}

EMSCRIPTEN_KEEPALIVE int web_start(int width, int height) {
  if (app) return 1;
  app = std::make_unique<solvenna::web::App>();
  return app->Start(width, height) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) {
  if (app) app->Resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, int x, int y) {
  if (app) app->Pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void web_key(const char* key, int control, int shift) {
  if (app && key != nullptr) app->Key(key, control != 0, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void web_command(int id) {
  if (app) app->Command(id);
}

EMSCRIPTEN_KEEPALIVE int web_deal(int id, int number) {
  return app && app->Deal(id, number) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* web_frame(double now) {
  if (!app || !app->Frame(now)) return nullptr;
  return app->FrameInfo();
}

EMSCRIPTEN_KEEPALIVE void web_keep() {
  if (app) app->Keep();
}

EMSCRIPTEN_KEEPALIVE void web_keep_changes() {
  if (app) app->KeepWhenSettled();
}

EMSCRIPTEN_KEEPALIVE const char* web_state() {
  solvenna::web::lastState = app ? app->StateJson() : std::string("{}");
  return solvenna::web::lastState.c_str();
}

}  // extern "C"

int main() { return 0; }
