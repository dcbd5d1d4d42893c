#pragma once
// The phone's sensor, sensor-service watch and navigation wheel, reached by library and entry
// point names as the phone reaches its optional libraries. On the desktop the libraries are
// substitutes held in a DeviceLibraries registry: the built-in one answers like a phone with
// every service present, and tests leave libraries, entry points or the service event out.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/UserText.h"

namespace varnolt {

class Platform;

inline constexpr const char* kSensorLibrary = "HTCSensorSDK.dll";
inline constexpr const char* kSensorOpen = "HTCSensorOpen";
inline constexpr const char* kSensorClose = "HTCSensorClose";
inline constexpr const char* kSensorGetDataOutput = "HTCSensorGetDataOutput";
inline constexpr const char* kNavLibrary = "HTCAPI.dll";
inline constexpr const char* kNavOpen = "HTCNavOpen";
inline constexpr const char* kNavSetMode = "HTCNavSetMode";
inline constexpr const char* kNavClose = "HTCNavClose";
inline constexpr const char* kShellLibrary = "aygshell.dll";
inline constexpr const char* kRegistryNotifyWindow = "RegistryNotifyWindow";
inline constexpr const char* kRegistryCloseNotification = "RegistryCloseNotification";
inline constexpr const char* kSensorServiceEvent = "HTC_GSENSOR_SERVICESTART";

// The values the services are opened with; what they select belongs to the libraries.
inline constexpr intptr_t kSensorKind = 1;
inline constexpr intptr_t kNavOpenMode = 1;
inline constexpr intptr_t kNavModeA = 4;
inline constexpr intptr_t kNavModeB = 5;
inline constexpr unsigned kSensorNotifyMessage = 1025;

inline constexpr const char* kSensorInitFailure = VARNOLT_USER_TEXT("Varnolt", "sensor init failure");
inline constexpr const char* kSensorEventInitFailure = VARNOLT_USER_TEXT("Varnolt", "sensor event init failure");
inline constexpr const char* kGestureInitFailure = VARNOLT_USER_TEXT("Varnolt", "gesture init failure");

// An entry point takes up to two word-sized arguments and returns a word (a handle or a result).
using DeviceEntryPoint = std::function<intptr_t(intptr_t, intptr_t)>;

struct DeviceLibrary {
    std::map<std::string, DeviceEntryPoint> entryPoints;
};

// Libraries by name and the named events that exist, as the running system would have them.
struct DeviceLibraries {
    std::map<std::string, DeviceLibrary> libraries;
    std::set<std::string> events;

    // The desktop's stand-ins: every library and entry point present, the sensor service running.
    static DeviceLibraries builtIn();
};

class DeviceServices {
public:
    explicit DeviceServices(DeviceLibraries libraries = DeviceLibraries::builtIn());

    // Each returns 1 on success, 0 on failure; an open without a close forgets the earlier handle.
    int openSensor();
    void closeSensor();
    int watchSensorService(uintptr_t window);
    int unwatchSensorService();
    int openNavWheel(uintptr_t window);
    void closeNavWheel();

    // Wheel notches reach the editor only while this holds.
    bool navWheelOpen() const { return navWheelOpen_; }

    // Replaces the registry, e.g. when a library goes away while the program runs.
    DeviceLibraries& libraries() { return libraries_; }

private:
    const DeviceEntryPoint* resolve(const std::string& library, const std::string& name) const;
    // Loads `library` and holds the named entry points; false when it or any of them is missing.
    bool hold(const char* library, std::initializer_list<std::pair<const char*, DeviceEntryPoint*>> entries);
    // The service event must already exist: the sensor service creates it, the editor only signals it.
    bool signalServiceEvent() const;

    DeviceLibraries libraries_;
    DeviceEntryPoint sensorOpen_, sensorClose_, sensorGetDataOutput_;
    DeviceEntryPoint navOpen_, navSetMode_, navClose_;
    intptr_t sensorHandle_ = 0;
    intptr_t notifyHandle_ = 0;
    bool navWheelOpen_ = false;
};

// The three attempts made whenever the editor view gains the focus, in the order sensor, service
// watch, wheel; every attempt is made even after a failure. A failure shows its message and asks
// for the program to end, but each message at most once per run of the program: the box itself
// takes and gives back the focus, and showing it again at every focus gain would never stop.
class DeviceServiceSession {
public:
    DeviceServiceSession(DeviceServices& services, Platform& platform, std::function<void()> requestClose);

    void open(uintptr_t window);
    void close();

private:
    void report(int result, int index, const char* message);

    DeviceServices& services_;
    Platform& platform_;
    std::function<void()> requestClose_;
    bool reported_[3] = {false, false, false};
};

}  // namespace varnolt
