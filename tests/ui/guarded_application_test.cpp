// SPDX-License-Identifier: GPL-3.0-or-later
// The last guard of the desktop program: an exception thrown by an event
// handler becomes a message and the program goes on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/guarded_application.h"

namespace tolvane {
namespace {

// Throws from its event handler what the test asks for.
class TThrowingObject : public QObject {
 public:
  enum class TThrow { BadAlloc, Runtime, Nothing };
  TThrow Next = TThrow::Nothing;

  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    if (Next == TThrow::BadAlloc) throw std::bad_alloc();
    if (Next == TThrow::Runtime) throw std::runtime_error("broken handler");
    return true;
  }
};

TEST(GuardedApplication, AnEscapedExceptionIsToldAndTheProgramGoesOn) {
  auto& app = *static_cast<TGuardedApplication*>(QCoreApplication::instance());
  std::vector<std::string> told;
  app.SetReporter([&told](const std::string& text) { told.push_back(text); });
  const int before = app.Escapes();
  TThrowingObject object;
  for (const auto kind : {TThrowingObject::TThrow::BadAlloc, TThrowingObject::TThrow::Runtime}) {
    object.Next = kind;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
  }
  object.Next = TThrowingObject::TThrow::Nothing;
  QEvent event(QEvent::User);
  EXPECT_TRUE(QCoreApplication::sendEvent(&object, &event)) << "events go on being handled";
  app.SetReporter({});
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0].find("not enough memory"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find("broken handler"), std::string::npos) << told[1];
  EXPECT_EQ(app.Escapes(), before + 2);
}

}  // namespace
}  // namespace tolvane
