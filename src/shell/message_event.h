// A private window message carried through Qt's event loop to the widget it was posted to.
#pragma once

#include <QEvent>

#include <utility>

#include "platform/messages.h"

namespace solvenna {

class MessageEvent final : public QEvent {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);
  explicit MessageEvent(Message message) : QEvent(kType), message(std::move(message)) {}
  Message message;
};

}  // namespace solvenna
