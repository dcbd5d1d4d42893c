// The device services over a registry of stand-in libraries: what opens, what each failure
// reports, and that a failure is reported once however often the focus comes back.

#include <gtest/gtest.h>

#include "ScriptedPlatform.h"
#include "devices/DeviceServices.h"

using namespace varnolt;
using varnolt::test::ScriptedPlatform;

namespace {

// The built-in libraries with every entry point recording its calls.
struct RecordedLibraries {
    DeviceLibraries libraries = DeviceLibraries::builtIn();
    std::vector<std::string> calls;

    RecordedLibraries()
    {
        for (auto& [libName, lib] : libraries.libraries)
            for (auto& [name, entry] : lib.entryPoints)
                entry = [this, name = name, inner = entry](intptr_t a, intptr_t b) {
                    calls.push_back(name + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
                    return inner(a, b);
                };
    }
};

}  // namespace

TEST(DeviceServices, BuiltInServicesOpenAndCloseInOrder)
{
    RecordedLibraries rec;
    DeviceServices s(rec.libraries);
    EXPECT_EQ(s.openSensor(), 1);
    EXPECT_EQ(s.watchSensorService(7), 1);
    EXPECT_EQ(s.openNavWheel(7), 1);
    EXPECT_TRUE(s.navWheelOpen());
    // The entry points of `rec` were copied into `s`: they still record into rec.calls.
    s.closeSensor();
    EXPECT_EQ(s.unwatchSensorService(), 1);
    s.closeNavWheel();
    EXPECT_FALSE(s.navWheelOpen());
    EXPECT_EQ(rec.calls, (std::vector<std::string>{
                             "HTCSensorOpen(1,0)", "RegistryNotifyWindow(7,1025)", "HTCNavOpen(7,1)",
                             "HTCNavSetMode(7,4)", "HTCNavSetMode(7,5)", "HTCSensorClose(1,0)",
                             "RegistryCloseNotification(1,0)", "HTCNavClose(5,0)", "HTCNavClose(4,0)"}));
}

TEST(DeviceServices, MissingPiecesFailTheirServiceOnly)
{
    {
        RecordedLibraries rec;
        rec.libraries.libraries[kSensorLibrary].entryPoints.erase(kSensorGetDataOutput);
        DeviceServices s(rec.libraries);
        EXPECT_EQ(s.openSensor(), 0);
        EXPECT_EQ(s.openNavWheel(1), 1);
        ASSERT_FALSE(rec.calls.empty());
        EXPECT_EQ(rec.calls.front(), "HTCNavOpen(1,1)") << "the sensor was opened without all its entry points";
    }
    {
        DeviceLibraries noEvent = DeviceLibraries::builtIn();
        noEvent.events.clear();
        DeviceServices s(noEvent);
        EXPECT_EQ(s.watchSensorService(1), 0);
        EXPECT_EQ(s.unwatchSensorService(), 0);
        EXPECT_EQ(s.openSensor(), 1);
    }
    {
        // Without the shell library the watch still counts; only the notification is skipped.
        DeviceLibraries noShell = DeviceLibraries::builtIn();
        noShell.libraries.erase(kShellLibrary);
        DeviceServices s(noShell);
        EXPECT_EQ(s.watchSensorService(1), 1);
        EXPECT_EQ(s.unwatchSensorService(), 1);
    }
    {
        DeviceLibraries noWheel = DeviceLibraries::builtIn();
        noWheel.libraries[kNavLibrary].entryPoints.erase(kNavClose);
        DeviceServices s(noWheel);
        EXPECT_EQ(s.openNavWheel(1), 0);
        EXPECT_FALSE(s.navWheelOpen());
    }
}

TEST(DeviceServiceSession, EachFailureShownOnceAndAsksToEnd)
{
    DeviceLibraries none = DeviceLibraries::builtIn();
    none.libraries.clear();
    none.events.clear();
    DeviceServices services(none);
    ScriptedPlatform platform;
    int closeRequests = 0;
    DeviceServiceSession session(services, platform, [&] { ++closeRequests; });

    session.open(1);
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"sensor init failure", "sensor event init failure", "gesture init failure"}));
    EXPECT_EQ(closeRequests, 3);

    // The boxes took the focus and gave it back: the attempts run again, silently.
    session.close();
    session.open(1);
    EXPECT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(closeRequests, 3);
}

TEST(DeviceServiceSession, LaterFailureOfAnotherServiceIsStillShown)
{
    DeviceServices services;
    ScriptedPlatform platform;
    int closeRequests = 0;
    DeviceServiceSession session(services, platform, [&] { ++closeRequests; });
    session.open(1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(services.navWheelOpen());
    session.close();
    EXPECT_FALSE(services.navWheelOpen());

    services.libraries().libraries.erase(kNavLibrary);
    session.open(1);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"gesture init failure"});
    EXPECT_EQ(closeRequests, 1);
}
