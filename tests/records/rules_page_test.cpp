// Tests of the rules page that the help commands open: every catalogue anchor has its section, the
// contents follow the select-game tree, and the page stands on its own in any browser.
#include "records/game_catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace solvenna {
namespace {

// Reads the rules page, breaks it into a flat list of elements and checks its encoding, structure,
// links and agreement with the catalogue. The text and the parse result are each built on first
// use and kept for the whole run, so the tests can run in any order. Elements hold offsets into
// that one text, and the look-up helpers search the list and cut content out by those offsets. A
// file that cannot be read gives an empty text, which the first test reports.
const std::string& Page() {
  static const std::string page = [] {
    // Binary mode keeps the bytes as they are on disk, which the UTF-8 check needs.
    std::ifstream in(SOLVENNA_HELP_DIR "/SolitaireRules.htm", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  return page;
}

// One element of the page: its tag name, its id attribute and where its content lies.
struct Element {
  std::string name;
  std::string id;
  std::string className;
  // Offset in the page just past the start tag's '>'.
  std::size_t contentBegin = 0;
  // Offset of the end tag's '<'. It equals contentBegin for a void element, whose content is
  // therefore empty.
  std::size_t contentEnd = 0;
};

// These elements have no end tag. Left on the stack, one would make the next end tag look
// mismatched, so a new void element on the page must be added here.
bool IsVoidElement(std::string_view name) {
  return name == "meta" || name == "br" || name == "hr" || name == "img" || name == "link" ||
         name == "input";
}

// The space before the name keeps "id" from matching the end of a longer attribute name. In <h2
// id="golf"> the key is found at 3, the value begins at 8 and ends at 12. A missing attribute and
// an empty one both give an empty string.
std::string AttributeValue(std::string_view tag, std::string_view attribute) {
  const std::string key = " " + std::string(attribute) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t begin = at + key.size();
  const std::size_t end = tag.find('"', begin);
  return end == std::string_view::npos ? std::string()
                                       : std::string(tag.substr(begin, end - begin));
}

// The page closes every element it opens, end tags that HTML would let it leave out included, so a
// plain tag stack can check its structure.
struct ParsedPage {
  std::vector<Element> elements;  // in document order
  std::string error;              // empty when every tag is closed in order
};

// Jumps from one '<' to the next. A start tag adds an element and puts it on the stack; an end tag
// must match the top of the stack and fills in that element's contentEnd. The first error stops
// the parse and keeps the elements found so far.
ParsedPage ParseElements(const std::string& page) {
  ParsedPage parsed;
  std::vector<Element>& elements = parsed.elements;
  // Holds indexes, not pointers, because elements may move its storage as it grows.
  std::vector<std::size_t> open;
  const auto fail = [&parsed](std::string error) {
    parsed.error = std::move(error);
    return parsed;
  };
  std::size_t pos = 0;
  while ((pos = page.find('<', pos)) != std::string::npos) {
    // Must come before the search for '>', since a comment may itself contain tags.
    if (page.compare(pos, 4, "<!--") == 0) {
      const std::size_t end = page.find("-->", pos);
      if (end == std::string::npos) return fail("unclosed comment");
      pos = end + 3;
      continue;
    }
    const std::size_t close = page.find('>', pos);
    if (close == std::string::npos) return fail("unclosed tag at " + std::to_string(pos));
    const std::string_view tag(page.data() + pos, close + 1 - pos);
    if (tag[1] == '!') {  // the doctype
      pos = close + 1;
      continue;
    }
    const bool isEnd = tag[1] == '/';
    const std::size_t nameBegin = isEnd ? 2 : 1;
    std::size_t nameEnd = nameBegin;
    // Digits belong to the name, as in h2. The cast is needed because isalnum is undefined for
    // negative char values.
    while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd])) != 0) {
      ++nameEnd;
    }
    const std::string name(tag.substr(nameBegin, nameEnd - nameBegin));
    if (isEnd) {
      if (open.empty() || elements[open.back()].name != name) {
        return fail(
            "</" + name + "> at " + std::to_string(pos) + " closes " +
            (open.empty() ? std::string("nothing") : "<" + elements[open.back()].name + ">"));
      }
      elements[open.back()].contentEnd = pos;
      open.pop_back();
      pos = close + 1;
      continue;
    }
    elements.push_back(
        {name, AttributeValue(tag, "id"), AttributeValue(tag, "class"), close + 1, close + 1});
    pos = close + 1;
    if (name == "style") {
      // Style rules hold no markup; skip to the end tag so that selectors are not read as tags.
      pos = page.find("</style>", pos);
      // The position stays on the end tag, so the next round closes the style element that is
      // pushed below.
      if (pos == std::string::npos) return fail("unclosed <style>");
    }
    if (!IsVoidElement(name)) open.push_back(elements.size() - 1);
  }
  // Names the innermost element still open.
  if (!open.empty()) return fail("<" + elements[open.back()].name + "> is never closed");
  return parsed;
}

// The list does not change once built, so the pointers that FindById and FirstInside return stay
// valid for the rest of the run.
const ParsedPage& Parsed() {
  static const ParsedPage parsed = ParseElements(Page());
  return parsed;
}

const std::vector<Element>& Elements() { return Parsed().elements; }

// Gives the raw markup: nested tags are included and entities are not decoded.
std::string Content(const Element& element) {
  return Page().substr(element.contentBegin, element.contentEnd - element.contentBegin);
}

// The first element of the given name that starts inside the given one, or null.
const Element* FirstInside(const Element& outer, std::string_view name) {
  for (const Element& element : Elements()) {
    // The strict comparison leaves out the outer element itself. Nesting depth does not matter,
    // and document order makes the first match the earliest.
    if (element.name == name && element.contentBegin > outer.contentBegin &&
        element.contentBegin < outer.contentEnd) {
      return &element;
    }
  }
  return nullptr;
}

// Returns the first match and does not notice a repeated id; the anchor test counts ids for that.
const Element* FindById(std::string_view id) {
  for (const Element& element : Elements()) {
    if (element.id == id) return &element;
  }
  return nullptr;
}

// Every href value of the text, in order.
std::vector<std::string> Links(std::string_view text) {
  std::vector<std::string> links;
  const std::string_view key = "href=\"";
  for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at)) {
    at += key.size();
    // Leaves the position at the start of the value, from where the loop looks for the next key.
    links.emplace_back(text.substr(at, text.find('"', at) - at));
  }
  return links;
}

// Takes the sequence length from the lead byte and then checks that each following byte has the
// form 10xxxxxx. For C3 A9, C3 >> 5 is 6, so the length is 2, and A9 & C0 is 80. A stray 80
// matches no lead pattern and gives length 0.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Also catches a sequence cut off by the end of the text, before the loop below would read
    // past it.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

TEST(RulesPageTest, IsACompleteUtf8PageWithoutScriptsOrOutsideResources) {
  const std::string& page = Page();
  ASSERT_FALSE(page.empty()) << "cannot read " << SOLVENNA_HELP_DIR "/SolitaireRules.htm";
  // rfind from position 0 can only match at the very start, so nothing may precede the doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_TRUE(IsValidUtf8(page));
  EXPECT_EQ(Parsed().error, "");
  for (const Element& element : Elements()) {
    EXPECT_NE(element.name, "script");
    EXPECT_NE(element.name, "link") << "the stylesheet is embedded";
    EXPECT_NE(element.name, "img");
    EXPECT_NE(element.name, "iframe");
  }
  // Searches the raw text, because the parser skips over the style rules where these would stand.
  EXPECT_EQ(page.find("url("), std::string::npos);
  EXPECT_EQ(page.find("@import"), std::string::npos);
}

TEST(RulesPageTest, EveryHelpAnchorIsTheIdOfExactlyOneSectionHeadedWithItsGames) {
  std::map<std::string, int> idCount;
  for (const Element& element : Elements()) {
    if (!element.id.empty()) ++idCount[element.id];
  }
  std::map<std::string, std::string> headingOf;  // anchor -> names of the games it serves
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    std::string& heading = headingOf[GetHelpAnchor(id)];
    // Games that share an anchor are joined in id order, so "scorpion" expects "Scorpion and
    // Scorpion II".
    heading += (heading.empty() ? "" : " and ") + std::string(GetGameName(id));
  }
  for (const auto& [anchor, heading] : headingOf) {
    SCOPED_TRACE(anchor);
    ASSERT_FALSE(anchor.empty());
    EXPECT_EQ(idCount.count(anchor) != 0 ? idCount.at(anchor) : 0, 1);
    const Element* section = FindById(anchor);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->name, "section");
    const Element* title = FirstInside(*section, "h2");
    ASSERT_NE(title, nullptr);
    // Compares raw markup, so the heading must spell the names exactly as the catalogue does,
    // without inner tags or entities.
    EXPECT_EQ(Content(*title), heading);
    // A real guide, not a placeholder: the layout, the aim and the moves at least.
    const std::string text = Content(*section);
    for (const char* part : {"<h3>Layout</h3>", "<h3>Aim</h3>", "<h3>Moving cards</h3>"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
  }
  // Covers every id on the page, not only the anchors of games.
  for (const auto& [id, count] : idCount) EXPECT_EQ(count, 1) << "id " << id;
  // A section for a game that is no longer in the catalogue would never be opened.
  for (const Element& element : Elements()) {
    if (element.name == "section" && element.className == "game") {
      EXPECT_EQ(headingOf.count(element.id), 1u) << element.id;
    }
  }
}

TEST(RulesPageTest, EveryLinkStaysOnThePageAndPointsAtAnId) {
  std::set<std::string> ids;
  for (const Element& element : Elements()) {
    if (!element.id.empty()) ids.insert(element.id);
  }
  const std::vector<std::string> links = Links(Page());
  EXPECT_FALSE(links.empty());
  for (const std::string& link : links) {
    // Fatal, because link[0] and substr(1) need at least one character. A bare "#" fails below, as
    // empty ids are not collected.
    ASSERT_FALSE(link.empty());
    EXPECT_EQ(link[0], '#') << link;
    EXPECT_EQ(ids.count(link.substr(1)), 1u) << link;
  }
}

TEST(RulesPageTest, ContentsListEachTreeGroupWithItsMembersAndReachEveryGame) {
  const Element* contents = FindById("contents");
  ASSERT_NE(contents, nullptr);
  std::set<std::string> listed;
  for (const std::string& link : Links(Content(*contents))) listed.insert(link.substr(1));
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
    // The set folds repeated links, so this asks only that each game is reached at least once.
    EXPECT_EQ(listed.count(GetHelpAnchor(id)), 1u) << GetGameName(id);
  }
  for (int group = 1; group <= kGroupCount; ++group) {
    const std::string name = GetGroupName(group);
    SCOPED_TRACE(name);
    // A group's block takes its id from the anchor of the game the group is named after.
    const Element* block = FindById("group-" + GetHelpAnchor(FindGameByName(name)));
    ASSERT_NE(block, nullptr);
    const Element* title = FirstInside(*block, "h3");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Content(*title), name);
    // A multiset ignores the order of the links but not their number: two members sharing an
    // anchor need two links.
    std::multiset<std::string> expected;
    for (int index = 0; index < GetGroupSize(group); ++index) {
      expected.insert("#" + GetHelpAnchor(GetGroupMember(group, index)));
    }
    const std::vector<std::string> links = Links(Content(*block));
    EXPECT_EQ(std::multiset<std::string>(links.begin(), links.end()), expected);
  }
}

}  // namespace
}  // namespace solvenna
