// Tests of saved games: the round trip, the record of a finished game, and files that must be
// refused (kept aside as .bad) without leaving any of their content behind.
#include "framework/game.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/binary_io.h"
#include "platform/temp_dir.h"
#include "records/settings.h"
#include "test_game.h"

namespace solvenna {
namespace {

namespace fs = std::filesystem;

// A saved game taken apart into its words, so that tests can damage one field at a time.
struct SavedFile {
  // One pile as it stands in the file: four words, then two for each card. `count` is stored apart
  // from the size of `cards`, so a test can make the two disagree.
  struct PileWords {
    std::int32_t kind = 0;
    std::int32_t count = 0;
    std::int32_t marker = 0;
    std::int32_t flags = 0;
    std::vector<std::int32_t> cards;  // id, face, id, face ...
  };

  // The caller gives the number of piles, so the first header word is kept as plain data and not
  // relied on here. Reading past the end is reported as a test failure.
  static SavedFile Parse(const std::vector<std::uint8_t>& bytes, int piles) {
    BinaryReader in(bytes);
    SavedFile file;
    auto word = [&in] {
      std::int32_t w = 0;
      EXPECT_TRUE(in.GetInt32(w));
      return w;
    };
    for (std::int32_t& w : file.header) w = word();
    for (int i = 0; i < piles; ++i) {
      PileWords p;
      p.kind = word();
      p.count = word();
      p.marker = word();
      p.flags = word();
      // Two words a card, an id and then a face, with the pile's bottom card first.
      for (int k = 0; k < 2 * p.count; ++k) p.cards.push_back(word());
      file.piles.push_back(p);
    }
    while (!in.AtEnd()) file.trailer.push_back(word());
    return file;
  }

  // Writes the words back as they are, without any check, so that damaged values reach the file
  // unchanged.
  std::vector<std::uint8_t> Bytes() const {
    BinaryWriter out;
    for (std::int32_t w : header) out.PutInt32(w);
    for (const PileWords& p : piles) {
      for (std::int32_t w : {p.kind, p.count, p.marker, p.flags}) out.PutInt32(w);
      for (std::int32_t w : p.cards) out.PutInt32(w);
    }
    for (std::int32_t w : trailer) out.PutInt32(w);
    std::vector<std::uint8_t> bytes = out.Bytes();
    // The minimum keeps the subtraction from wrapping below zero when `cut` exceeds the size; the
    // result is then empty. A header of 20 bytes with a cut of 8 leaves 12, which is three whole
    // words.
    bytes.resize(bytes.size() - std::min(bytes.size(), cut));
    return bytes;
  }

  // Moves the top card of pile `from` onto pile `to`.
  void MoveTop(int from, int to) {
    // Needs two different piles and at least one card in `from`, since the last two words of that
    // pile are taken without a check.
    PileWords& f = piles[static_cast<std::size_t>(from)];
    PileWords& t = piles[static_cast<std::size_t>(to)];
    t.cards.insert(t.cards.end(), f.cards.end() - 2, f.cards.end());
    f.cards.resize(f.cards.size() - 2);
    // Both counts follow the move, so the file still reads through to its end and only the place
    // of the card is wrong.
    --f.count;
    ++t.count;
  }

  // The tests rely on three of these words: [0] is the number of piles, [1] the save tag and [3]
  // the time played in seconds.
  std::int32_t header[5] = {};
  std::vector<PileWords> piles;
  std::vector<std::int32_t> trailer;
  std::size_t cut = 0;  // bytes cut off the end
};

// While it lives, writes beyond `bytes` fail as on a full disk: the file size limit of the
// process, with SIGXFSZ ignored so that write() reports the error instead of ending the process.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // The signal is ignored before the limit is lowered, so there is no moment at which a long
    // write could end the process.
    signal_ = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An ordinary process may not raise its hard limit again, so
    // the destructor could not undo a change to that one.
    const rlimit limit{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in the reverse order: the limit goes back first, and only then does the signal get its
  // old handling.
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, signal_);
  }
  // A copy would restore the old limit when it died, while the first object still counted on the
  // low one.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*signal_)(int) = nullptr;
};

// Pile indexes of the test game.
constexpr int kStockPile = 0;
// These are positions in Game::piles, which is also the order of the piles in a saved file.
constexpr int kFoundation0 = 2;
constexpr int kColumn3 = 9;
constexpr int kTransitPile = 10;

class SavedGameTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Only the setting is written; the folder itself does not exist yet, so the first save has to
    // create it.
    env.registry.SetString(SettingsKeyPath(kDirKey), "Save", SaveDir().string());
  }

  fs::path SaveDir() const { return folder.Path() / "saves"; }
  fs::path SavePath() const { return SaveDir() / "Bakers Dosen.sav"; }

  // Deal `number` with timing on, play it out, draw once and let `seconds` pass on the clock.
  void DealAndPlay(TestGame& g, int number, int seconds) {
    // Timing is switched on before the deal, so that the game is timed from its start.
    g.timing = true;
    g.Deal(number);
    g.FlushMoves();
    g.OnPileTapped(&g.stock, g.stock.Count() - 1);
    g.FlushMoves();
    // The extra 400 ms check that only whole seconds count: 12 seconds asked for means 12400 ms on
    // the clock and a reading of 12.
    env.clock.Advance(seconds * 1000 + 400);
    g.OnTimer();
  }

  static std::string Piles(const Game& g) {
    std::string text = Describe(g);
    for (const Pile* p : g.piles) {
      // The mask leaves out the flag bits that are not stored, which may differ between a saved
      // game and a loaded one.
      text += " / " + std::to_string(p->emptyMarker) + "," +
              std::to_string(p->flags & pileflag::kSaved);
    }
    return text;
  }

  std::vector<std::string> SaveFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SaveDir())) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before tests compare them.
    std::sort(names.begin(), names.end());
    return names;
  }

  void Write(const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(SaveDir());
    // A failed ASSERT in a helper leaves only the helper; the calling test runs on with whatever
    // file is there.
    ASSERT_TRUE(WriteFileAtomically(SavePath(), bytes));
  }

  TempDir folder;
};

TEST_F(SavedGameTest, ASavedGameComesBackWithEveryPileTheNumberAndTheTime) {
  DealAndPlay(*game, 77, 12);
  // The cross, the marker and the game bit are given values of their own, so that a load which
  // dropped any of them would show up in Piles().
  game->stock.SetCross(true);
  game->foundations[2].SetEmptyMarker(3);
  game->columns[1].flags |= pileflag::kGame1;
  ASSERT_EQ(game->ElapsedSeconds(), 12);
  ASSERT_TRUE(game->SaveGame());

  // Written in place of any older file, nothing left beside it.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SaveDir())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"Bakers Dosen.sav"});

  // Cleared so that the title checked below can only come from the game that loads.
  env.view.sent.clear();
  auto loaded = NewGame();
  ASSERT_TRUE(loaded->LoadSavedGame());
  EXPECT_EQ(Piles(*loaded), Piles(*game));
  EXPECT_TRUE(loaded->inProgress);
  EXPECT_TRUE(loaded->timing);
  EXPECT_EQ(loaded->gameNumber, 77);
  EXPECT_EQ(env.view.LastTitle(), "Bakers Dosen (77)");

  // The clock counts on from the saved time at once.
  EXPECT_EQ(loaded->ElapsedSeconds(), 12);
  env.clock.Advance(3'000);
  loaded->OnTimer();
  // 12 seconds from the file and 3 on the clock since the load.
  EXPECT_EQ(loaded->ElapsedSeconds(), 15);

  // Nothing to undo after a load.
  EXPECT_TRUE(loaded->undo.IsEmpty());
  EXPECT_EQ(env.view.UndoNotices().back(), 0);
  const std::string position = Describe(*loaded);
  // The history is empty, so Undo must leave the loaded position as it is.
  loaded->Undo();
  loaded->FlushMoves();
  EXPECT_EQ(Describe(*loaded), position);
}

TEST_F(SavedGameTest, AGameLeftDuringItsDealIsSavedWithTheWholeDeal) {
  game->Deal(9);
  // Two ticks start the deal but leave cards still to be dealt, so the flush below has real work
  // to do.
  game->OnTimer();
  game->OnTimer();
  // Leaving: every pending move is played, then the game is saved.
  game->FlushMoves();
  ASSERT_TRUE(game->SaveGame());
  auto loaded = NewGame();
  ASSERT_TRUE(loaded->LoadSavedGame());
  EXPECT_EQ(Describe(*loaded), Describe(*game));
}

TEST_F(SavedGameTest, AFinishedGameReplacesTheSavedPositionWithTheEmptyRecord) {
  DealAndPlay(*game, 5, 1);
  ASSERT_TRUE(game->SaveGame());
  game->EndGame(false);
  // The call does write the file, but returns false because no position was saved that could be
  // resumed.
  EXPECT_FALSE(game->SaveGame());
  const auto bytes = ReadRegularFile(SavePath());
  ASSERT_TRUE(bytes.has_value());
  BinaryWriter empty;
  // The record is a header and no piles: five words, 20 bytes.
  for (std::int32_t w : {-1, -1, 0, 0, -1}) empty.PutInt32(w);
  EXPECT_EQ(*bytes, empty.Bytes());

  // Opening it again: an empty table, and the record is not taken for damage.
  auto reopened = NewGame();
  EXPECT_FALSE(reopened->LoadSavedGame());
  EXPECT_FALSE(reopened->inProgress);
  for (const Pile* p : reopened->piles) EXPECT_TRUE(p->IsEmpty());
  EXPECT_TRUE(fs::exists(SavePath()));
  // A .bad file would mean that the reader had treated the record as damage.
  EXPECT_FALSE(fs::exists(SavePath().string() + ".bad"));
}

TEST_F(SavedGameTest, WithoutASaveFolderNothingIsWrittenOrRead) {
  // The game was built while the setting was still there, so this also checks that the folder is
  // looked up when needed and not remembered.
  env.registry.DeleteValue(SettingsKeyPath(kDirKey), "Save");
  DealAndPlay(*game, 5, 1);
  EXPECT_EQ(game->SaveFilePath(), "");
  EXPECT_FALSE(game->SaveGame());
  EXPECT_FALSE(fs::exists(SaveDir()));
  env.view.sent.clear();
  auto other = NewGame();
  EXPECT_FALSE(other->LoadSavedGame());
  // Without a loaded game the title carries no number.
  EXPECT_EQ(env.view.LastTitle(), "Bakers Dosen");
}

TEST_F(SavedGameTest, ADamagedFileIsRefusedWholeAndKeptAside) {
  auto source = NewGame();
  DealAndPlay(*source, 5, 30);
  BinaryWriter out;
  // The state goes into memory only, so no save file exists until the test writes one.
  ASSERT_TRUE(source->WriteState(out));
  const SavedFile good = SavedFile::Parse(out.Bytes(), static_cast<int>(source->piles.size()));
  // 52 cards less 10 dealt to the columns and 3 drawn. The cases below change the first cards of
  // this pile, so it must not be empty.
  ASSERT_EQ(good.piles[kStockPile].count, 39);

  struct Case {
    const char* damage;
    std::function<void(SavedFile&)> apply;
  };
  // In a pile's `cards`, word 0 is the first id, word 1 its face and word 2 the second id. The
  // largest count also tests the reader's arithmetic, as doubling 0x7FFFFFFF does not fit in 32
  // bits. The cut of 20 bytes passes the last pile's 16 bytes of header words and reaches into the
  // card before them.
  const Case cases[] = {
      {"one pile too many", [](SavedFile& f) { ++f.header[0]; }},
      {"another save tag", [](SavedFile& f) { f.header[1] = 3; }},
      {"a pile of another kind", [](SavedFile& f) { f.piles[kFoundation0].kind += 1; }},
      {"card id 52", [](SavedFile& f) { f.piles[kStockPile].cards[0] = 52; }},
      {"card id -1", [](SavedFile& f) { f.piles[kStockPile].cards[0] = -1; }},
      {"face 2", [](SavedFile& f) { f.piles[kStockPile].cards[1] = 2; }},
      {"a card twice",
       [](SavedFile& f) { f.piles[kStockPile].cards[2] = f.piles[kStockPile].cards[0]; }},
      {"more cards than a deck",
       [](SavedFile& f) {
         // Count and words grow together, so the piles that follow still start where the reader
         // expects them.
         f.piles[kStockPile].count = 53;
         f.piles[kStockPile].cards.resize(2 * 53, 0);
       }},
      {"a negative count", [](SavedFile& f) { f.piles[kColumn3].count = -1; }},
      {"a count far beyond the file", [](SavedFile& f) { f.piles[kStockPile].count = 0x7FFFFFFF; }},
      {"cards in the transit pile", [](SavedFile& f) { f.MoveTop(kStockPile, kTransitPile); }},
      {"cut inside the last pile's header", [](SavedFile& f) { f.cut = 4; }},
      {"cut inside a card", [](SavedFile& f) { f.cut = 20; }},
      {"a short header",
       [](SavedFile& f) {
         // With the piles gone only the 20 header bytes are left, so this cut ends the file after
         // its third word, and the next case leaves a file of no bytes.
         f.piles.clear();
         f.cut = 8;
       }},
      {"nothing at all",
       [](SavedFile& f) {
         f.piles.clear();
         f.cut = 20;
       }},
      {"bytes after the last pile", [](SavedFile& f) { f.trailer.push_back(0); }},
  };

  // The undamaged file takes the same way through Parse and Bytes, which shows that the refusals
  // below come from the damage and not from taking the file apart.
  SavedFile control = good;
  Write(control.Bytes());
  ASSERT_TRUE(NewGame()->LoadSavedGame()) << "the undamaged file must load";

  for (const Case& c : cases) {
    SavedFile damaged = good;
    c.apply(damaged);
    Write(damaged.Bytes());
    // A .bad file from the previous case would satisfy the check at the end of the loop even if
    // this file had not been set aside.
    fs::remove(SavePath().string() + ".bad");
    env.view.sent.clear();

    auto g = NewGame();
    EXPECT_FALSE(g->LoadSavedGame()) << c.damage;
    // Damage may come after piles that read well, so even those must not stay on the table.
    for (const Pile* p : g->piles) EXPECT_TRUE(p->IsEmpty()) << c.damage;
    EXPECT_FALSE(g->inProgress) << c.damage;
    EXPECT_FALSE(g->timing) << c.damage;
    EXPECT_EQ(g->gameNumber, -1) << c.damage;
    EXPECT_EQ(env.view.LastTitle(), "Bakers Dosen") << c.damage;
    EXPECT_FALSE(fs::exists(SavePath())) << c.damage;
    EXPECT_TRUE(fs::exists(SavePath().string() + ".bad")) << c.damage;
  }
}

TEST_F(SavedGameTest, ADamagedFileReadDuringAGameLeavesNothingToUndo) {
  DealAndPlay(*game, 5, 1);
  // The history must hold something first, or finding it empty after the load would prove nothing.
  ASSERT_FALSE(game->undo.IsEmpty());
  // Three bytes are less than a single word, so not even the header can be read.
  Write({1, 2, 3});
  EXPECT_FALSE(game->LoadSavedGame());
  EXPECT_FALSE(game->inProgress);
  EXPECT_TRUE(game->undo.IsEmpty());
  EXPECT_FALSE(game->HasPendingMoves());
  EXPECT_EQ(env.view.UndoNotices().back(), 0);
}

TEST_F(SavedGameTest, ANegativeSavedTimeReadsAsNone) {
  DealAndPlay(*game, 5, 1);
  BinaryWriter out;
  ASSERT_TRUE(game->WriteState(out));
  SavedFile file = SavedFile::Parse(out.Bytes(), static_cast<int>(game->piles.size()));
  // Only the time is changed, and it does not make the file damaged: the game loads and counts
  // from 0.
  file.header[3] = -50;
  Write(file.Bytes());
  auto loaded = NewGame();
  ASSERT_TRUE(loaded->LoadSavedGame());
  EXPECT_EQ(loaded->ElapsedSeconds(), 0);
}

TEST_F(SavedGameTest, ATwoDeckGameHoldsEachCardTwiceButNotThreeTimes) {
  auto twoDecks = NewGame();
  // Set before the deal, which takes its cards from this many decks.
  twoDecks->decks = 2;
  twoDecks->Deal(4);
  twoDecks->FlushMoves();
  ASSERT_EQ(twoDecks->stock.Count(), 104 - 10);
  BinaryWriter out;
  ASSERT_TRUE(twoDecks->WriteState(out));

  Write(out.Bytes());
  auto alsoTwo = NewGame();
  // The reader judges the file by its own game's number of decks, so this must be set before
  // loading.
  alsoTwo->decks = 2;
  EXPECT_TRUE(alsoTwo->LoadSavedGame());
  EXPECT_EQ(Describe(*alsoTwo), Describe(*twoDecks));

  // The stock alone holds 94 cards here.
  EXPECT_FALSE(NewGame()->LoadSavedGame()) << "a one-deck game takes at most 52 cards a pile";

  SavedFile thrice = SavedFile::Parse(out.Bytes(), static_cast<int>(twoDecks->piles.size()));
  // Every id is in the deal twice; a third copy of the first stock card replaces another card.
  std::vector<std::int32_t>& stock = thrice.piles[kStockPile].cards;
  // Steps of two stay on the id words and skip the faces. The loop passes over the twin of the
  // first card if it happens to come next.
  std::size_t other = 2;
  while (stock[other] == stock[0]) other += 2;
  // One id replaces another, so the pile keeps its 94 cards and only the check for repeated cards
  // can refuse the file.
  stock[other] = stock[0];
  Write(thrice.Bytes());
  auto two = NewGame();
  two->decks = 2;
  EXPECT_FALSE(two->LoadSavedGame());
}

TEST_F(SavedGameTest, AFailedWriteKeepsTheOlderSaveOfAGameInProgressAndSaysSo) {
  DealAndPlay(*game, 77, 1);
  ASSERT_TRUE(game->SaveGame());
  const auto older = ReadRegularFile(SavePath());
  // One more draw makes the position differ from the saved one, so an unchanged file really is the
  // older save.
  game->OnPileTapped(&game->stock, game->stock.Count() - 1);
  game->FlushMoves();
  {
    // 64 bytes hold the header but not the game: the header and 52 cards alone take 20 + 52 * 8 =
    // 436, so the write fails partway.
    FullDisk full(64);
    EXPECT_FALSE(game->SaveGame());
  }
  EXPECT_EQ(ReadRegularFile(SavePath()), older) << "an earlier position beats none";
  // Nothing of the half-written file may stay in the folder either.
  EXPECT_EQ(SaveFolder(), std::vector<std::string>{"Bakers Dosen.sav"});
  EXPECT_EQ(env.boxes.informed, 1);
  EXPECT_NE(env.boxes.lastText.find("could not be saved"), std::string::npos);
  EXPECT_NE(env.boxes.lastText.find("is kept"), std::string::npos);
  EXPECT_TRUE(game->inProgress);

  // Once the game is over and counted, a save that cannot be written takes the old one away: the
  // counted game can never be resumed.
  game->EndGame(false);
  {
    // The limit is lower this time because the record of a finished game is only 20 bytes long and
    // would fit into 64.
    FullDisk full(10);
    EXPECT_FALSE(game->SaveGame());
  }
  EXPECT_TRUE(SaveFolder().empty());
  EXPECT_FALSE(NewGame()->LoadSavedGame());
}

TEST_F(SavedGameTest, APositionTheReaderWouldRefuseNeverReplacesTheSave) {
  struct Case {
    const char* what;
    std::function<void(TestGame&)> spoil;
  };
  const Case cases[] = {
      {"a card left in the transit pile",
       [](TestGame& g) {
         const Card top = *g.stock.TopCard();
         // The card leaves the stock before it goes into the transit pile, so it exists only once
         // and its place is the only thing wrong.
         g.stock.RemoveCardAt(g.stock.Count() - 1);
         Put(g.transitPile, {top});
       }},
      {"a card twice in a one-deck game",
       [](TestGame& g) { Put(g.foundations[0], {*g.stock.CardAt(0)}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = NewGame();
    DealAndPlay(*g, 12, 1);
    ASSERT_TRUE(g->SaveGame());
    const auto older = ReadRegularFile(SavePath());
    // Reset after the good save, so that the count below belongs to the refused one alone.
    env.boxes.informed = 0;
    c.spoil(*g);
    EXPECT_FALSE(g->SaveGame());
    EXPECT_EQ(ReadRegularFile(SavePath()), older);
    EXPECT_EQ(env.boxes.informed, 1);
    EXPECT_TRUE(NewGame()->LoadSavedGame());
  }
}

TEST_F(SavedGameTest, ASaveDuringADragSendsTheCardsHomeFirst) {
  DealAndPlay(*game, 3, 1);
  const std::string table = Describe(*game);
  FannedPile& column = game->columns[3];
  const Point p = At(column, column.Count() - 1);
  game->OnStylusDown(p.x, p.y);
  // Five pixels are enough to turn the press into a drag.
  game->OnStylusMove(p.x + 5, p.y);
  ASSERT_TRUE(game->IsDragging());
  ASSERT_FALSE(game->transit->IsEmpty());

  // The save succeeds only because the cards go back first; a position with a card in the transit
  // pile is refused.
  ASSERT_TRUE(game->SaveGame());
  EXPECT_FALSE(game->IsDragging());
  EXPECT_EQ(Describe(*game), table);
  auto loaded = NewGame();
  ASSERT_TRUE(loaded->LoadSavedGame());
  EXPECT_EQ(Describe(*loaded), table);
  // The rest of the gesture does nothing.
  game->OnStylusUp(p.x + 5, p.y);
  game->FlushMoves();
  EXPECT_EQ(Describe(*game), table);
}

TEST_F(SavedGameTest, EveryDamagedFileIsKeptAsideWithoutReplacingAnEarlierOne) {
  // Neither is a saved game, and their contents differ, so the checks below can tell which file
  // got which name.
  const std::vector<std::vector<std::uint8_t>> damaged = {{1, 2, 3}, {4, 5, 6, 7, 8}};
  for (const auto& bytes : damaged) {
    Write(bytes);
    EXPECT_FALSE(NewGame()->LoadSavedGame());
  }
  EXPECT_EQ(SaveFolder(),
            (std::vector<std::string>{"Bakers Dosen.sav.bad", "Bakers Dosen.sav.bad.1"}));
  // The first damaged file keeps the plain .bad name, and the later one is given a number.
  EXPECT_EQ(ReadRegularFile(SaveDir() / "Bakers Dosen.sav.bad"), damaged[0]);
  EXPECT_EQ(ReadRegularFile(SaveDir() / "Bakers Dosen.sav.bad.1"), damaged[1]);
}

TEST_F(SavedGameTest, AFifoInPlaceOfTheFileIsNotWaitedForAndASaveReplacesIt) {
  fs::create_directories(SaveDir());
  // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
  // here, so a plain open would hang the test.
  ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
  auto g = NewGame();
  EXPECT_FALSE(g->LoadSavedGame());
  EXPECT_FALSE(g->inProgress);
  DealAndPlay(*g, 8, 1);
  ASSERT_TRUE(g->SaveGame());
  // The save must put a regular file in the FIFO's place and not write into it.
  EXPECT_TRUE(fs::is_regular_file(SavePath()));
  EXPECT_TRUE(NewGame()->LoadSavedGame());
}

}  // namespace
}  // namespace solvenna
