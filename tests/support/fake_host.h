// Stand-ins for the host's windows in tests: message boxes that note what they were asked to
// show, a help viewer that notes what it was asked to open, and a view that drops every message.
// (The dialogs' stand-in is support/fake_dialog.h; the clock is platform/clock.h's ManualClock.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/messages.h"

namespace solvenna::testing {

// Message boxes that answer every question with `answer` and keep what they were asked to show.
class FakeBoxes final : public MessageBoxes {
 public:
  void Inform(std::string_view caption, std::string_view text) override {
    ++informed;
    captions.emplace_back(caption);
    texts.emplace_back(text);
    said.emplace_back(text);
    lastText = text;
  }
  bool Ask(std::string_view, std::string_view text) override {
    ++asked;
    questions.emplace_back(text);
    said.emplace_back(text);
    lastQuestion = text;
    return answer;
  }

  bool answer = true;
  int asked = 0;
  int informed = 0;
  std::vector<std::string> captions;   // of each box shown with Inform, oldest first
  std::vector<std::string> texts;      // of each box shown with Inform, oldest first
  std::vector<std::string> questions;  // of each question, oldest first
  std::vector<std::string> said;       // the texts of both kinds, oldest first
  std::string lastText;                // of the last Inform
  std::string lastQuestion;
};

// A help viewer that shows every page it is asked for and notes the last one.
class FakeHelp final : public HelpViewer {
 public:
  bool Open(const std::string& path, const std::string& at) override {
    file = path;
    anchor = at;
    ++opened;
    return true;
  }

  std::string file;
  std::string anchor;
  int opened = 0;
};

// A view and frame that drop every message: for tests that look at the game or session itself.
class SilentSink final : public MessageSink {
 public:
  void Post(const Message&) override {}
  void Send(const Message&) override {}
};

}  // namespace solvenna::testing
