/*
 * Turns test steps into one-line texts and reads such texts back into steps. Text writes a step as
 * a verb followed by bare words and key=value pairs, and ParseStep splits those again, fills a
 * Step by verb, then writes it out once more and compares. The two must therefore change together:
 * a field written by one and not read by the other makes every text of that verb fail. Whole
 * sequences are single steps joined by "; ". Bad text ends in an exception, not in a partly read
 * sequence.
 */
#include "tests/programs/sequences/Steps.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace sequences {

namespace {

// ParseStep compares against these same words, so a new keeper's edit needs its word in both
// places. The "?" is left for a value outside the cases, and ParseStep refuses it.
const char* KeeperName(Keeper k)
{
    switch (k) {
    case Keeper::Delete: return "delete";
    case Keeper::Times10: return "x10";
    case Keeper::Times100: return "x100";
    case Keeper::LinkOut: return "link-out";
    case Keeper::Insert: return "insert";
    case Keeper::Append: return "append";
    }
    return "?";
}

std::string Row(const Step& s)
{
    return s.item + " plan=" + std::to_string(s.plan) + " group=" + std::to_string(s.group) +
           " row=" + std::to_string(s.row);
}

}  // namespace

// The order matters, since a damage step holds only an index into this list. Its text carries the
// name instead, so kept texts still find their field after a reordering, while bare numbers would
// not. The list is built once and the reference stays good after the call.
const std::vector<HeaderField>& DamagedHeaderFields()
{
    // Where the program's own header keeps them (256 bytes, the records' pointer last).
    static const std::vector<HeaderField> fields = {
        {"magic", 0, 10},        {"version", 10, 10}, {"stages", 190, 7},
        {"records-held", 197, 9}, {"records-at", 206, 10},
    };
    return fields;
}

// Fields a verb does not write are lost in the text: a pair step with group 2 reads back with
// group 0.
std::string Text(const Step& s)
{
    const std::string answer = s.yes ? "yes" : "no";
    switch (s.act) {
    case Act::Run: return "run " + s.item + " " + answer;
    case Act::Reopen: return "reopen";
    case Act::Look: return "look " + s.item;
    case Act::Pair:
        return "pair plan=" + std::to_string(s.plan) + " row=" + std::to_string(s.row) +
               " entry=" + std::to_string(s.value);
    case Act::Share:
        // Every negative value is written as blank and comes back as -1.
        return "share plan=" + std::to_string(s.plan) + " main=" + (s.value < 0 ? "blank" : std::to_string(s.value));
    case Act::Pick: return "pick " + Row(s) + " entry=" + std::to_string(s.value);
    case Act::Count: return "count " + Row(s) + " n=" + std::to_string(s.value);
    case Act::Master: {
        std::string text = std::string("master ") + KeeperName(s.keeper) + " " + Row(s);
        // The column is written just for the two multiplying edits and the entry just for
        // link-out, so a delete text that carries col= is refused by ParseStep.
        if (s.keeper == Keeper::Times10 || s.keeper == Keeper::Times100) text += " col=" + std::to_string(s.value);
        if (s.keeper == Keeper::LinkOut) text += " entry=" + std::to_string(s.value);
        return text + " " + answer;
    }
    case Act::Cell:
        return "cell " + s.item + " plan=" + std::to_string(s.plan) + " row=" + std::to_string(s.row) +
               " col=" + std::to_string(s.col) + " entry=" + std::to_string(s.value);
    case Act::Figure: return "figure F01 box=" + std::to_string(s.col) + " value=" + std::to_string(s.value);
    case Act::OwnMachineOut: return "own-machine-out plan=" + std::to_string(s.plan);
    case Act::Damage:
        switch (s.harm) {
        case Harm::Cut: return "damage cut=" + std::to_string(s.value);
        case Harm::Flip: return "damage flip=" + std::to_string(s.value);
        case Harm::HeaderField:
            // The modulo lets any non-negative value choose a field: with five fields, 7 gives
            // index 2, "stages", and the text then reads back as 2.
            return std::string("damage header=") +
                   DamagedHeaderFields()[std::size_t(s.value) % DamagedHeaderFields().size()].name;
        case Harm::PointerAndFlip: return "damage records-at+flip=" + std::to_string(s.value);
        }
    }
    return "?";
}

std::string Text(const std::vector<Step>& steps)
{
    std::string text;
    for (const Step& s : steps) text += (text.empty() ? "" : "; ") + Text(s);
    return text;
}

// Throws std::invalid_argument for an unknown verb, and std::out_of_range where a required word or
// key is absent. Items cannot hold spaces, because words are split at white space.
Step ParseStep(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) throw std::invalid_argument("an empty step");
    std::map<std::string, std::string> at;
    std::vector<std::string> bare;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq == std::string::npos)
            bare.push_back(words[i]);
        else
            at[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    const auto number = [&](const char* key, int otherwise) {
        const auto it = at.find(key);
        return it == at.end() ? otherwise : std::stoi(it->second);
    };
    // Anything but a final "no" counts as yes here, even a missing answer; the comparison at the
    // end then refuses it, as Text writes the answer out.
    const auto answer = [&] { return bare.empty() || bare.back() != "no"; };
    Step s;
    s.plan = number("plan", 1);
    s.group = number("group", 0);
    s.row = number("row", 1);
    const std::string& verb = words[0];
    if (verb == "run") {
        s.act = Act::Run;
        s.item = bare.at(0);
        s.yes = answer();
    } else if (verb == "reopen") {
        s.act = Act::Reopen;
    } else if (verb == "look") {
        s.act = Act::Look;
        s.item = bare.at(0);
    } else if (verb == "pair") {
        s.act = Act::Pair;
        s.value = number("entry", 0);
    } else if (verb == "share") {
        s.act = Act::Share;
        s.value = at.at("main") == "blank" ? -1 : std::stoi(at.at("main"));
    } else if (verb == "pick" || verb == "count") {
        s.act = verb == "pick" ? Act::Pick : Act::Count;
        s.item = bare.at(0);
        s.value = verb == "pick" ? number("entry", 0) : number("n", 1);
    } else if (verb == "master") {
        s.act = Act::Master;
        const std::string& what = bare.at(0);
        s.keeper = what == "delete" ? Keeper::Delete
                   : what == "x10"  ? Keeper::Times10
                   : what == "x100" ? Keeper::Times100
                   : what == "link-out" ? Keeper::LinkOut
                   : what == "insert" ? Keeper::Insert
                   : what == "append" ? Keeper::Append
                                        : throw std::invalid_argument("no keeper's edit " + what);
        s.item = bare.at(1);
        // One number serves two meanings, chosen by the edit, so the keeper must be set before
        // this.
        s.value = number(s.keeper == Keeper::LinkOut ? "entry" : "col", 0);
        s.yes = answer();
    } else if (verb == "cell") {
        s.act = Act::Cell;
        s.item = bare.at(0);
        s.col = number("col", 1);
        s.value = number("entry", 0);
    } else if (verb == "figure") {
        s.act = Act::Figure;
        s.item = bare.at(0);
        s.col = number("box", 0);
        s.value = number("value", 0);
    } else if (verb == "own-machine-out") {
        s.act = Act::OwnMachineOut;
    } else if (verb == "damage") {
        s.act = Act::Damage;
        if (at.count("cut")) {
            s.harm = Harm::Cut;
            s.value = number("cut", 0);
        } else if (at.count("flip")) {
            s.harm = Harm::Flip;
            s.value = number("flip", 0);
        } else if (at.count("records-at+flip")) {
            s.harm = Harm::PointerAndFlip;
            s.value = number("records-at+flip", 0);
        } else {
            s.harm = Harm::HeaderField;
            const std::string& name = at.at("header");
            // -1 marks a name not found, as 0 is a real index.
            s.value = -1;
            for (std::size_t i = 0; i < DamagedHeaderFields().size(); ++i)
                if (name == DamagedHeaderFields()[i].name) s.value = int(i);
            if (s.value < 0) throw std::invalid_argument("no header field " + name);
        }
    } else {
        throw std::invalid_argument("no step " + verb);
    }
    // This catches what the loose reading above lets through: "row=03" becomes 3 and is written
    // "row=3", so the text is refused, as are unknown or repeated keys, another order, doubled
    // spaces and left-out defaults that Text writes.
    if (Text(s) != text) throw std::invalid_argument("\"" + text + "\" reads as \"" + Text(s) + "\"");
    return s;
}

// In "reopen; reopen" the separator is found at 6, the first step is characters 0 to 5 and the
// next starts at 8. Empty text gives no steps and a trailing "; " is accepted, but an empty step
// between two separators throws.
std::vector<Step> ParseSteps(const std::string& text)
{
    std::vector<Step> steps;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("; ", from);
        steps.push_back(ParseStep(text.substr(from, end == std::string::npos ? std::string::npos : end - from)));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    return steps;
}

}  // namespace sequences
