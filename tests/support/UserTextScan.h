#pragma once
// The scan of every text a user reads that the tests make the programs show:
// a message box's or input box's prompt, the status bar's word, a run's
// refusal. Such a text speaks the windows' words; it never holds what only
// a developer knows: a master table's or work record's field name (a key
// "(NouryokuTokuseiID 1)" included), a work or temporary file's name
// ("INITIAL.WK1", "ENERGY.TM1"), a record number ("レコード 7"), the
// original runtime's error texts ("オーバーフローしました。") or a model's
// place in the catalogue ("No.3"). The names are read from the master's
// schema and the work records' layouts, so a column added later is scanned
// too.
#include <string>
#include <vector>

namespace vrktest {

// The developers' words `text` holds, each as found; none when it is in the
// windows' words.
std::vector<std::string> DevelopersWords(const std::string& text);

// Fails the running test where `text` holds developers' words.
void ScanUserText(const std::string& text);

// Every text the message service shows from now on is scanned: installed by
// the test programs' mains, so that every test's boxes and words are.
void InstallUserTextScan();

// While one lives, the runtime's texts it names pass the scan: a test that
// throws such an error itself, standing for a fault no word can foresee
// (the box then shows it by its number and text), declares it.
class InjectedFault {
public:
    explicit InjectedFault(std::vector<std::string> texts);
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

private:
    std::vector<std::string> before_;
};

}  // namespace vrktest
