// Skin test doubles: in-memory pictures, settings and messages, and a globals-restoring fixture.
#pragma once

#include <gtest/gtest.h>

#include "model/card_art.h"
#include "platform/bitmap.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "render/card_images.h"
#include "render/skin.h"
#include "render/sprite.h"
#include "render/table.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace solvenna {

class FakeDecoder : public ImageDecoder {
 public:
  bool Decode(const std::string& path, Bitmap& out) override {
    const auto it = pictures.find(path);
    if (it == pictures.end()) return false;
    out = it->second;
    return true;
  }
  std::map<std::string, Bitmap> pictures;
};

class RecordingSink : public MessageSink {
 public:
  void Post(const Message& message) override { posted.push_back(message); }
  void Send(const Message& message) override { posted.push_back(message); }
  std::vector<Message> posted;
};

// A bitmap whose every pixel tells its own coordinates, so a copy shows where it came from.
inline Colour CoordinateColour(int x, int y) { return Rgb(x, y, 0x80); }
inline Bitmap CoordinatePicture(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, CoordinateColour(x, y));
  }
  return picture;
}

// A row of `frames` frames, each `frameWidth` wide and filled with FrameColour(frame).
inline Colour FrameColour(int frame) { return Rgb(200, frame * 9, 40); }
inline Bitmap FramedStrip(int frames, int frameWidth, int height) {
  Bitmap strip(frames * frameWidth, height);
  for (int f = 0; f < frames; ++f)
    FillRect(strip, f * frameWidth, 0, frameWidth, height, FrameColour(f));
  return strip;
}

// Every test starts at display scale 1, normal resolution, with no skin picture loaded.
class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    SetImageDecoder(&decoder);
  }
  void TearDown() override {
    SetImageDecoder(nullptr);
    ResetGlobals();
  }

  // Names the picture `name` in key "Dir" and serves `picture` for it.
  void AddSkinPicture(std::string_view name, Bitmap picture) {
    const std::string path = "/skin/" + std::string(name) + ".png";
    registry.SetString(SettingsKeyPath(kDirKey), name, path);
    decoder.pictures[path] = std::move(picture);
  }
  // The player's choice `name` under the settings root.
  void AddChosenPicture(std::string_view name, Bitmap picture) {
    const std::string path = "/chosen/" + std::string(name) + ".png";
    registry.SetString(SettingsKeyPath(""), name, path);
    decoder.pictures[path] = std::move(picture);
  }

  static void ResetGlobals() {
    highResolution = false;
    SetCardGeometryForWidth(240);
    tableTextColour = kDefaultTextColour;
    for (Sprite* sprite : std::vector<Sprite*>{&cardFaces, &cardBack, &pileMarkers, &winAnimation,
                                               &loseAnimation, &winText, &loseText}) {
      sprite->Clear();
    }
  }

  FakeDecoder decoder;
  Registry registry;
};

}  // namespace solvenna
