#pragma once
// The plan editor's four room dialogs: each is made (loaded) on first use and
// then only hidden between showings, so its lists carry over; the editor
// drops them when it closes, the air-conditioned room dialog also after its
// room-use editor, and that one and the machine-room and shaft dialogs after
// its system editor, so that the next showing reads their lists again.
#include <QPointer>

class PlanEditorServices;
class QWidget;
class frmSetKikaishitu;
class frmSetKuucyoushitu;
class frmSetOtherShitu;
class frmSetShaft;

class RoomDialogs {
public:
    // The dialogs are owned by the owner's window (the main window).
    RoomDialogs(PlanEditorServices& editor, QWidget* owner);
    ~RoomDialogs();
    RoomDialogs(const RoomDialogs&) = delete;
    RoomDialogs& operator=(const RoomDialogs&) = delete;

    // Null when its lists cannot be read (the message has been shown).
    frmSetKuucyoushitu* Kuucyoushitu();
    frmSetKikaishitu& Kikaishitu();
    frmSetShaft& Shaft();
    frmSetOtherShitu& OtherShitu();

    void AfterShituYoutoEdit();
    void AfterKeitouEdit();
    void UnloadAll();

private:
    QWidget* Owner() const;

    PlanEditorServices& editor_;
    QWidget* owner_;
    QPointer<frmSetKuucyoushitu> kuucyoushitu_;
    QPointer<frmSetKikaishitu> kikaishitu_;
    QPointer<frmSetShaft> shaft_;
    QPointer<frmSetOtherShitu> other_;
};
