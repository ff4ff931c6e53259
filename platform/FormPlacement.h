#pragma once
// The place a window keeps in the settings file: its normal rectangle and
// state as the text of key "Window", read back with the rules every window
// follows. The Qt windows apply it (platform/qt/modWindowPlacement.h).
#include <optional>
#include <string>
#include <string_view>

// Left, top, width and height in pixels (the normal, restored rectangle) and
// the state: 0 normal, 1 minimised, 2 maximised.
struct FormPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int State = 0;
    bool operator==(const FormPlacement&) const = default;
};

// "left,top,width,height,state" without spaces.
std::string FormatPlacement(const FormPlacement& placement);

// Up to five comma-separated integers; a missing field reads as 0. Nothing
// when the text is empty, has more than five fields, a field that is not an
// integer of sensible size, a negative size or a state other than 0, 1 or 2.
std::optional<FormPlacement> ParsePlacement(std::string_view text);

// Writes the placement to key "Window" of the section in the settings file.
void SaveFormPlacementValue(const std::string& iniFile, const std::string& section, const FormPlacement& placement);

// The placement to give a window that is now at `current`, from key "Window"
// of the section: the saved position always; the saved size and state only
// for a sizable window, a saved minimised state becoming normal when
// restoreMinimizedAsNormal is set. A missing or malformed value leaves the
// window as it is.
FormPlacement LoadFormPlacementValue(const std::string& iniFile, const std::string& section,
                                     const FormPlacement& current, bool sizable, bool restoreMinimizedAsNormal);
