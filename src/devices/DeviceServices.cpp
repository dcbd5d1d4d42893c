/*
 * Reaches the sensor, the service watch and the navigation wheel through a registry of callable
 * entry points, so a missing library or name becomes a 0 result instead of a failed call. Sensor
 * and wheel entry points are copied out of the registry when opened and their close uses those
 * copies, while the shell's notification calls are looked up afresh each time. A session on top
 * runs the three opens, turns each 0 into a message and a request to close, and undoes the opens
 * on close.
 */
#include "devices/DeviceServices.h"

#include "platform/Platform.h"

namespace varnolt {

namespace {

// The stand-ins do nothing; a handle only has to be something a close can be given back.
constexpr intptr_t kBuiltInHandle = 1;

DeviceEntryPoint returning(intptr_t value)
{
    return [value](intptr_t, intptr_t) { return value; };
}

}  // namespace

DeviceLibraries DeviceLibraries::builtIn()
{
    DeviceLibraries d;
    d.libraries[kSensorLibrary].entryPoints = {
        {kSensorOpen, returning(kBuiltInHandle)},
        {kSensorClose, returning(1)},
        {kSensorGetDataOutput, returning(1)},
    };
    d.libraries[kNavLibrary].entryPoints = {
        {kNavOpen, returning(1)},
        {kNavSetMode, returning(1)},
        {kNavClose, returning(1)},
    };
    d.libraries[kShellLibrary].entryPoints = {
        {kRegistryNotifyWindow, returning(kBuiltInHandle)},
        {kRegistryCloseNotification, returning(1)},
    };
    d.events.insert(kSensorServiceEvent);
    return d;
}

DeviceServices::DeviceServices(DeviceLibraries libraries) : libraries_(std::move(libraries)) {}

// The pointer leads into the registry itself, so it holds only while that entry stays there; null
// means the library or the name is absent.
const DeviceEntryPoint* DeviceServices::resolve(const std::string& library, const std::string& name) const
{
    auto lib = libraries_.libraries.find(library);
    if (lib == libraries_.libraries.end())
        return nullptr;
    auto entry = lib->second.entryPoints.find(name);
    return entry == lib->second.entryPoints.end() ? nullptr : &entry->second;
}

bool DeviceServices::hold(const char* library, std::initializer_list<std::pair<const char*, DeviceEntryPoint*>> entries)
{
    // With the library absent the targets are left untouched, so entry points held by an earlier
    // open stay callable.
    if (!libraries_.libraries.contains(library))
        return false;
    // Every entry point is held (empty when missing), so a later close finds what was there.
    bool all = true;
    for (auto [name, target] : entries) {
        const DeviceEntryPoint* e = resolve(library, name);
        *target = e ? *e : DeviceEntryPoint{};
        all = all && e;
    }
    return all;
}

int DeviceServices::openSensor()
{
    if (!hold(kSensorLibrary, {{kSensorOpen, &sensorOpen_},
                               {kSensorClose, &sensorClose_},
                               {kSensorGetDataOutput, &sensorGetDataOutput_}}))
        return 0;
    // The handle is not examined: success means the three entry points were found, so a handle of
    // 0 still returns 1.
    sensorHandle_ = sensorOpen_(kSensorKind, 0);
    return 1;
}

void DeviceServices::closeSensor()
{
    if (sensorClose_)
        sensorClose_(sensorHandle_, 0);
}

bool DeviceServices::signalServiceEvent() const
{
    return libraries_.events.contains(kSensorServiceEvent);
}

int DeviceServices::watchSensorService(uintptr_t window)
{
    if (!signalServiceEvent())
        return 0;
    // Cleared first, so without the notify entry point a later unwatch passes 0 and not a handle
    // from an earlier watch.
    notifyHandle_ = 0;
    // The notification is a convenience of the shell library: without it the watch still counts.
    if (const DeviceEntryPoint* notify = resolve(kShellLibrary, kRegistryNotifyWindow))
        notifyHandle_ = (*notify)(static_cast<intptr_t>(window), kSensorNotifyMessage);
    return 1;
}

int DeviceServices::unwatchSensorService()
{
    if (!signalServiceEvent())
        return 0;
    if (const DeviceEntryPoint* close = resolve(kShellLibrary, kRegistryCloseNotification))
        (*close)(notifyHandle_, 0);
    return 1;
}

int DeviceServices::openNavWheel(uintptr_t window)
{
    if (!hold(kNavLibrary, {{kNavOpen, &navOpen_}, {kNavSetMode, &navSetMode_}, {kNavClose, &navClose_}}))
        return 0;
    const auto w = static_cast<intptr_t>(window);
    navOpen_(w, kNavOpenMode);
    navSetMode_(w, kNavModeA);
    navSetMode_(w, kNavModeB);
    navWheelOpen_ = true;
    return 1;
}

void DeviceServices::closeNavWheel()
{
    if (navClose_) {
        // Modes are closed in the reverse of the order they were set: 4 then 5 on opening, 5 then
        // 4 here.
        navClose_(kNavModeB, 0);
        navClose_(kNavModeA, 0);
    }
    navWheelOpen_ = false;
}

DeviceServiceSession::DeviceServiceSession(DeviceServices& services, Platform& platform,
                                           std::function<void()> requestClose)
    : services_(services), platform_(platform), requestClose_(std::move(requestClose))
{
}

void DeviceServiceSession::report(int result, int index, const char* message)
{
    if (result || reported_[index])
        return;
    // Set before the box is shown: the focus coming back can lead to another open, which must
    // already find this failure reported.
    reported_[index] = true;
    platform_.showMessage(message);
    requestClose_();
}

void DeviceServiceSession::open(uintptr_t window)
{
    report(services_.openSensor(), 0, kSensorInitFailure);
    report(services_.watchSensorService(window), 1, kSensorEventInitFailure);
    report(services_.openNavWheel(window), 2, kGestureInitFailure);
}

void DeviceServiceSession::close()
{
    // The reported flags are kept, so a failure already shown stays silent at the next open.
    services_.closeSensor();
    services_.unwatchSensorService();
    services_.closeNavWheel();
}

}  // namespace varnolt
