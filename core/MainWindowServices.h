#pragma once
// What the work windows ask of the main window by name (frmMain's members),
// as an interface: the work windows and the shell never include each other.
// The main window installs itself while it lives.
#include <functional>

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    // False greys the menus, the main window's Close and the menu window
    // during a long run; True restores them.
    virtual void SetDoingMenuEnabled(bool enabled) = 0;
    // Packs the work files into the project file when they changed; False,
    // after telling the user, when that failed.
    virtual bool SaveBukkenFile() = 0;
    // The menu window's enabling from the stage flags (frmProject.RefreshMenu).
    virtual void RefreshMenu() = 0;
    // Runs write; when the work files were as last saved before it, they
    // count as saved after it too, so that what it marks (the stage a
    // refused run leaves undone) is no edit a close must save.
    virtual void WriteKeepingSaved(const std::function<void()>& write) { write(); }
};

// The main window's services; null while there is none (tests, other programs).
MainWindowServices* MainServices();
void SetMainServices(MainWindowServices* services);
