#pragma once
#include <string>

namespace Engine {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };
enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class GraphicsDeviceType { Null, OpenGLCore, OpenGLES3, Vulkan, Metal, Direct3D11 };
enum class OperatingSystemFamily { Other, MacOSX, Windows, Linux };

const char* Name(BatteryStatus value);
const char* Name(DeviceType value);
const char* Name(GraphicsDeviceType value);
const char* Name(OperatingSystemFamily value);

// What the device reports about itself, read through SystemInfo::Current(). On the
// desktop these are fixed values, the same on every machine, so that a device report in
// a trace does not depend on where it ran; tests set them to stand for a phone.
struct SystemInfo {
    float batteryLevel = -1; // 0 to 1, or -1 when there is no battery
    BatteryStatus batteryStatus = BatteryStatus::Unknown;
    std::string deviceModel = "PC";
    std::string deviceName = "zandor-desktop";
    DeviceType deviceType = DeviceType::Desktop;
    std::string deviceUniqueIdentifier = "0000000000000000";
    int graphicsDeviceID = 0;
    std::string graphicsDeviceName = "SDL software renderer";
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    std::string graphicsDeviceVendor = "SDL";
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVersion = "SDL 2";
    int graphicsMemorySize = 512; // megabytes
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;
    bool graphicsUVStartsAtTop = true;
    bool hasHiddenSurfaceRemovalOnGPU = false;
    std::string operatingSystem = "Linux";
    OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Linux;
    int processorCount = 4;
    int processorFrequency = 2400; // MHz
    std::string processorType = "x86_64";
    bool supportsAudio = true;

    // The device the game runs on.
    static SystemInfo& Current();
    // Back to the desktop's values.
    static void Reset();
};

} // namespace Engine
