#include "controlcenter/tile_signal.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "adapters/stage/scripted_notifications.h"
#include "adapters/stage/scripted_workspace.h"
#include "adapters/stage/virtual_clock.h"
#include "adapters/stage/virtual_main_queue.h"
#include "controlcenter/open_mixer_intent.h"
#include "controlcenter/panel_url.h"

namespace plemora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* name = "com.quorvane.mixer.tile-pressed";

struct TileSignalTest : testing::Test {
  VirtualClock clock;
  VirtualMainQueue main{clock};
  ScriptedNotifications notifications;
  std::optional<TileSignal> signal;
  std::vector<std::string> calls;
  const std::thread::id mainThread = std::this_thread::get_id();

  TileSignalTest() { signal.emplace(notifications, main); }

  std::function<void()> noting(const std::string& what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST_F(TileSignalTest, APressFromAnyThreadReachesTheHandlerOnTheMainQueue) {
  notifications.post(name);
  main.drain();
  signal->observe([this] {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    calls.push_back("pressed");
  });
  main.drain();
  EXPECT_THAT(calls, IsEmpty()) << "a press before anybody observes is lost";

  std::thread([this] { notifications.post(name); }).join();
  EXPECT_THAT(calls, IsEmpty());
  main.drain();
  EXPECT_THAT(calls, ElementsAre("pressed"));
  notifications.post("com.quorvane.mixer");
  notifications.post("com.quorvane.mixer.tile-pressed.twice");
  main.drain();
  EXPECT_EQ(calls.size(), 1U);
}

TEST_F(TileSignalTest, TheLatestHandlerIsTheOnlyOne) {
  signal->observe(noting("first"));
  notifications.post(name);
  signal->observe(noting("second"));
  main.drain();
  EXPECT_THAT(calls, ElementsAre("second")) << "also for a press on its way";
  calls.clear();
  notifications.post(name);
  main.drain();
  EXPECT_THAT(calls, ElementsAre("second", "second")) << "both registrations reach it";
}

TEST_F(TileSignalTest, AHandlerMayPutAnotherInItsPlaceOrEndTheSignal) {
  signal->observe([this] {
    signal->observe(noting("next"));
    calls.push_back("replaced");
  });
  notifications.post(name);
  main.drain();
  EXPECT_THAT(calls, ElementsAre("replaced"));

  signal->observe([this] {
    signal.reset();
    calls.push_back("ended");
  });
  notifications.post(name);
  notifications.post(name);
  main.drain();
  EXPECT_THAT(calls, ElementsAre("replaced", "ended"));
}

TEST_F(TileSignalTest, NothingIsCalledOnceItIsGone) {
  signal->observe(noting("pressed"));
  notifications.post(name);
  signal.reset();
  main.drain();
  notifications.post(name);
  main.drain();
  EXPECT_THAT(calls, IsEmpty());
}

TEST(OpenMixerIntentTest, APressGoesToTheRunningProgramOrStartsIt) {
  EXPECT_STREQ(OpenMixerIntent::title, "Show Plemora");
  EXPECT_FALSE(OpenMixerIntent::isDiscoverable);
  for (const bool isRunning : {false, true}) {
    ScriptedWorkspace workspace;
    ScriptedNotifications notifications;
    for (const char* other : {"com.quorvane.mixer.controls", "com.quorvane", "com.apple.finder"}) {
      RunningApplication application;
      application.pid = static_cast<std::int32_t>(workspace.runningApplications().size()) + 10;
      application.bundleID = other;
      workspace.launch(application);
    }
    if (isRunning) {
      RunningApplication application;
      application.pid = 7;
      application.bundleID = "com.quorvane.mixer";
      application.activationPolicy = ActivationPolicy::accessory;
      workspace.launch(application);
    }
    OpenMixerIntent::perform(workspace, notifications);
    const std::vector<std::string> posted = {name};
    const std::vector<std::string> opened = {"com.quorvane.mixer://panel?from=control-center"};
    EXPECT_EQ(notifications.posted(), isRunning ? posted : std::vector<std::string>());
    EXPECT_EQ(workspace.openedURLs, isRunning ? std::vector<std::string>() : opened);
  }
}

TEST(PanelURLTest, AsksForThePanelAndSaysFromWhere) {
  struct Case {
    std::vector<std::string> urls;
    std::optional<bool> isFromControlCenter;  // none: asks for nothing
  };
  const std::string panel = "com.quorvane.mixer://panel";
  for (const Case& each : std::vector<Case>{
           {{}, std::nullopt},
           {{panel}, false},
           {{OpenMixerIntent::url}, true},
           {{panel + "/?from=control-center"}, true},
           {{panel + "?a=b&from=control-center&c"}, true},
           {{panel + "?control-center"}, true},
           {{panel + "?from=control%2Dcenter"}, false},
           {{panel + "?from=Control-Center"}, false},
           {{panel + "#?from=control-center"}, false},
           {{panel + "/control-center"}, false},
           {{"com.quorvane.mixer://user:word@panel:80/x"}, false},
           {{"com.quorvane.mixer://settings?from=control-center"}, std::nullopt},
           {{"com.quorvane.mixer://settings?host=//panel"}, std::nullopt},
           {{"com.quorvane.mixer://panel.local"}, std::nullopt},
           {{"com.quorvane.mixer://panel@settings"}, std::nullopt},
           {{"com.quorvane.mixer:panel"}, std::nullopt},
           {{"//panel"}, std::nullopt},
           {{"com.quorvane.mixer://settings?from=control-center", panel}, true},
           {{panel, "com.quorvane.mixer://settings?from=control-center"}, true},
           {{panel, panel + "?from=control-center"}, true},
       }) {
    const auto request = PanelRequest::of(each.urls);
    const auto found =
        request ? std::optional(request->isFromControlCenter) : std::optional<bool>();
    EXPECT_EQ(found, each.isFromControlCenter) << testing::PrintToString(each.urls);
  }
}

TEST(PanelURLTest, URLsAreToldFromOtherArguments) {
  const std::vector<std::string> arguments = {"--open",
                                              "com.quorvane.mixer://panel",
                                              "com.quorvane.mixer",
                                              "com.quorvane.mixers://panel",
                                              "COM.Quorvane.Mixer:x",
                                              " com.quorvane.mixer:",
                                              "http://panel",
                                              ""};
  EXPECT_THAT(mixerURLs(arguments),
              ElementsAre("com.quorvane.mixer://panel", "COM.Quorvane.Mixer:x"));
}

}  // namespace
}  // namespace plemora
