#pragma once
// An editor for the tests: shows one coefficient, stores what it shows when
// it closes; its load or save can be made to fail.
#include "master/base/MasterEditorQt.h"
#include "platform/dao.h"

#include <QLineEdit>
#include <QVBoxLayout>

class StubEditor : public vrkm::MasterEditor {
public:
    inline static int loads = 0;
    inline static int saves = 0;
    inline static bool failLoad = false;
    inline static bool failSave = false;
    static void Reset() { loads = saves = 0, failLoad = failSave = false; }

    explicit StubEditor(int id = 1) : MasterEditor(QStringLiteral("各種計算係数")), id_(id)
    {
        auto* layout = new QVBoxLayout(Body());
        value = new QLineEdit(Body());
        layout->addWidget(value);
    }

    QLineEdit* value = nullptr;

protected:
    void Load(dao::Database& copy) override
    {
        ++loads;
        dao::Recordset rs = copy.OpenTable("CalcKeisuu");
        rs.SetIndex("MainKey");
        rs.Seek("=", {id_});
        if (failLoad) rs.Get("NoSuchField");
        value->setText(QString::fromStdString(rs.Get("Value").ToString()));
    }
    void Save(dao::Database& copy) override
    {
        ++saves;
        dao::Recordset rs = copy.OpenTable("CalcKeisuu");
        rs.SetIndex("MainKey");
        rs.Seek("=", {id_});
        rs.Edit();
        rs.Set("Value", dao::Value(value->text().toStdString()));
        rs.Update();
        // A failure after a write: the write must be rolled back.
        if (failSave) copy.OpenTable("NoSuchTable");
    }

private:
    int id_;
};
