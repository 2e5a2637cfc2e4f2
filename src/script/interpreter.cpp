// The script interpreter and the headless session.
#include "script/interpreter.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <set>

#include "format/number_format.h"
#include "platform/float_text.h"
#include "platform/reflect.h"
#include "platform/stop_signal.h"
#include "platform/widgets.h"
#include "saves/save_check.h"
#include "state/settings.h"
#include "state/state_fields.h"
#include "stats/stat_rows.h"

namespace quarry {
namespace {

// A decimal or "inf"/"nan" word, all of it; strtof reads the C locale's
// point, which is the script's.
bool ParseFloat(std::string_view s, float& out) {
  // Dropping the plus first lets the empty and hexadecimal tests below see past it, so a lone "+"
  // and "+0x10" are both refused.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // The limit of 64 characters keeps the copy and its terminator inside the 72-byte buffer. A
  // leading blank is refused here because strtof would skip it without complaint.
  if (s.empty() || s.size() > 64 || s.front() == ' ' || s.front() == '\t') return false;
  // strtof also reads hexadecimal, so "0x10" would come back as 16. This line and the next refuse
  // it, with and without a minus sign.
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return false;
  if (s.size() > 2 && s[0] == '-' && s[1] == '0' && (s[2] == 'x' || s[2] == 'X')) return false;
  char buf[72];
  // A string_view need not end in a null character, which strtof needs to know where to stop, so
  // it works on a terminated copy.
  std::memcpy(buf, s.data(), s.size());
  buf[s.size()] = '\0';
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(buf, &end);
  // The whole word has to be consumed: "1.5x" stops after three characters and is refused rather
  // than read as 1.5.
  if (end != buf + s.size()) return false;
  // Out of range: strtof answers infinity or a denormal/zero, as from_chars refused.
  if (errno == ERANGE) return false;
  // The result is written only once every test has passed, so after a refusal the caller's
  // variable still holds what it held before.
  out = v;
  return true;
}

// Reads a whole decimal integer that fits T. The type sets the range: 3000000000 is refused for an
// int32_t, and "-1" is refused for an unsigned type such as the size_t that RestoreBackup uses.
template <class T>
bool ParseInt(std::string_view s, T& out) {
  // from_chars does not accept a leading plus, so it is taken off here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // Both tests are needed, because "12x" gives no error code but stops before the end. In that
  // case out has already been set to 12, so callers must go by the return value and not by out.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Only these four spellings count, in lower case. The comma expressions assign out and then return
// true, and out is left alone on a refusal.
bool ParseBool(std::string_view s, bool& out) {
  if (s == "true" || s == "1") return out = true, true;
  if (s == "false" || s == "0") return out = false, true;
  return false;
}

// Cuts at runs of spaces and tabs, so there are never empty words: "  set  A.b 5" gives "set",
// "A.b" and "5". The words are views into the line and last only as long as its characters do.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Trailing blanks end the scan here; without this test a line ending in a blank would yield an
    // empty last word.
    if (i >= line.size()) break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The rest of the line after its first words.
std::string_view RestAfter(std::string_view line, int skipWords) {
  // Steps over skipWords words, with any blanks before each, then over one blank. For "text A.b
  // hi" and two words it stops after "A.b", drops one space and returns " hi", so the second space
  // belongs to the text.
  size_t i = 0;
  for (int word = 0; word < skipWords; ++word) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  if (i < line.size()) ++i;  // one separating blank; the text keeps the rest as typed
  // A line with nothing after the skipped words gives an empty view, which is how "echo" alone
  // prints an empty line.
  return i < line.size() ? line.substr(i) : std::string_view();
}

// Where a field lives and what it holds.
struct FieldAddress {
  // The kind says what type the untyped address really points at, for example int32_t for Int and
  // ObjectRef for Object. The two must always be set together, since ValueText and SetValue cast
  // by kind alone.
  FieldKind kind = FieldKind::Int;
  void* address = nullptr;
};

// Finds one named field of a component.
class FieldFinder : public Reflector {
 public:
  // The name is kept as a view, so the string it comes from must outlive the finder.
  explicit FieldFinder(std::string_view name) : name_(name) {}
  // Each overload pairs its C++ type with the matching FieldKind; a wrong pairing would compile
  // and make the later casts read the wrong type.
  void Field(std::string_view name, float& value) override { Take(name, FieldKind::Float, &value); }
  void Field(std::string_view name, int32_t& value) override { Take(name, FieldKind::Int, &value); }
  void Field(std::string_view name, bool& value) override { Take(name, FieldKind::Bool, &value); }
  void Field(std::string_view name, std::string& value) override { Take(name, FieldKind::Text, &value); }
  void Field(std::string_view name, ObjectRef& value) override { Take(name, FieldKind::Object, &value); }

  bool found = false;
  FieldAddress result;

 private:
  void Take(std::string_view name, FieldKind kind, void* address) {
    // The first field with the name wins, and later ones in the same component are ignored.
    if (found || name != name_) return;
    found = true;
    // The address is that of the component's live field, so a write through it changes the
    // component directly. It must not be kept beyond the component's life.
    result = {kind, address};
  }
  std::string_view name_;
};

// One line of a script split into words, the command first; commands that take free text read the rest of the
// line as it was typed.
struct CommandLine {
  // The line without its comment; the words below are views into these same characters.
  std::string_view text;
  std::vector<std::string_view> words;

  std::string_view Rest(int skipWords) const { return RestAfter(text, skipWords); }
};

class Runner {
 public:
  // The runner keeps references only, and Execute makes a new one for each line. Handlers append
  // to out and report failure through Fail.
  Runner(ScriptHost& host, std::string& out, std::string& error) : host_(host), out_(out), error_(error) {}

  bool Run(std::string_view text) {
    const size_t hash = FindComment(text);
    // The comment goes before the split, so that neither the words nor the free text that Rest
    // returns can contain it.
    if (hash != std::string_view::npos) text = text.substr(0, hash);
    const CommandLine line{text, Split(text)};
    // A blank line or one with only a comment succeeds and does nothing. Past this point words[0]
    // exists, which Dispatch relies on.
    if (line.words.empty()) return true;
    return Dispatch(line);
  }

  // The commands, one handler each; the table below says which words reach them.
  bool Echo(const CommandLine& line) {
    Print(line.Rest(1));
    return true;
  }

  bool RunFrames(const CommandLine& line) {
    int count = 0;
    // ParseInt already refuses fractions and values beyond int, so the comparisons only have to
    // deal with the allowed range.
    if (!ParseInt(line.words[1], count) || count < 0 || count > Interpreter::kMaxFrames)
      return Fail("frame count must be a whole number from 0 to " + std::to_string(Interpreter::kMaxFrames));
    // Without a second argument each frame lasts a sixtieth of a second.
    float dt = 1.0f / 60.0f;
    // ParseFloat accepts "nan" and "inf". The form !(dt >= 0) catches nan, for which every such
    // comparison is false, and the upper limit catches infinity.
    if (line.words.size() == 3 && (!ParseFloat(line.words[2], dt) || !(dt >= 0) || dt > 3600))
      return Fail("bad frame time '" + std::string(line.words[2]) + "'");
    // The arguments have been checked by now, so a mistyped line fails even after the game has
    // quit, while a correct one just does nothing.
    if (GameRunning()) host_.RunFrames(count, dt);
    return true;
  }

  bool PrintRunning(const CommandLine&) {
    Print(GameRunning() ? "true" : "false");
    return true;
  }

  bool PrintScene(const CommandLine&) {
    Print(GameWorld().SceneName());
    return true;
  }

  bool GetField(const CommandLine& line) {
    const std::string_view fieldPath = line.words[1];
    // Shared state fields are looked up first, so where a path names both a shared field and a
    // component's field, the shared one answers.
    if (const StateField* shared = FindStateField(fieldPath)) {
      // A shared field without an address is a constant, whose value travels in the third
      // argument; ValueText does not touch the null address for a ConstFloat.
      Print(ValueText(shared->kind, shared->address ? shared->address(State()) : nullptr, shared->constant));
      return true;
    }
    FieldAddress field;
    if (!FindComponentField(fieldPath, field)) return false;
    Print(ValueText(field.kind, field.address));
    return true;
  }

  // Once the game has quit the line is still checked, but changes nothing.
  bool SetField(const CommandLine& line) {
    const std::string_view fieldPath = line.words[1];
    // The value is the rest of the line and not words[2], so a text field can receive several
    // words with their spacing.
    const std::string_view value = line.Rest(2);
    if (const StateField* shared = FindStateField(fieldPath)) {
      if (!shared->address) return Fail(std::string(fieldPath) + " is a constant");
      // The running flag goes in as the apply argument, which lets SetValue report a bad value in
      // either state.
      return SetValue(shared->kind, shared->address(State()), fieldPath, value, GameRunning());
    }
    FieldAddress field;
    if (!FindComponentField(fieldPath, field)) return false;
    return SetValue(field.kind, field.address, fieldPath, value, GameRunning());
  }

  bool Press(const CommandLine& line) {
    Button* button = nullptr;
    if (!FindPressable(line.words[1], button)) return false;
    // The click is queued in the world and not carried out here. If every bound button is hidden
    // or not interactable, button is null and the command succeeds without a click; only an
    // unknown or ambiguous handler is an error.
    if (button && GameRunning()) GameWorld().QueueClick(button);
    return true;
  }

  bool PrintPressable(const CommandLine& line) {
    Button* button = nullptr;
    if (!FindPressable(line.words[1], button)) return false;
    // Uses the same search as Press, so the answer agrees with what a press would do at this
    // moment. "false" is an answer and not a failure.
    Print(button ? "true" : "false");
    return true;
  }

  bool QueuePointer(const CommandLine& line) {
    const std::string_view direction = line.words[1], name = line.words[2];
    if (direction != "down" && direction != "up") return Fail("pointer takes down or up");
    const Target target = FindTarget(name);
    Object* object = target.object;
    // FindTarget leaves object null when the name matched a class. With exactly one such component
    // its object is taken; with two or more the script has to name the object.
    if (!object && target.components.size() == 1) object = &target.components[0]->GetObject();
    if (!object)
      return Fail(target.components.empty() ? "no component or object named '" + std::string(name) + "'"
                                            : "'" + std::string(name) + "' is ambiguous; name the object instead");
    if (GameRunning()) GameWorld().QueuePointer(object, direction == "down");
    return true;
  }

  bool QueueKey(const CommandLine& line) {
    const std::string_view direction = line.words[1], name = line.words[2];
    if (direction != "down" && direction != "up") return Fail("key takes down or up");
    Key key;
    if (!ParseKey(name, key)) return Fail("unknown key '" + std::string(name) + "' (back or a capital letter)");
    if (GameRunning()) GameWorld().QueueKey(key, direction == "down");
    return true;
  }

  bool TypeText(const CommandLine& line) {
    Object* object = nullptr;
    if (!FindObject(line.words[1], object)) return false;
    auto* field = object->GetComponent<InputField>();
    if (!field) return Fail("'" + std::string(line.words[1]) + "' is not an input field");
    // Rest(2) may be empty, since the table asks for one argument only; "text A.b" therefore
    // queues an empty string.
    if (GameRunning()) GameWorld().QueueText(field, std::string(line.Rest(2)));
    return true;
  }

  bool PrintLabel(const CommandLine& line) {
    Object* object = nullptr;
    if (!FindObject(line.words[1], object)) return false;
    // An input field's text is what it holds; its label only shows it on a screen.
    if (auto* field = object->GetComponent<InputField>()) {
      Print(field->GetText());
      return true;
    }
    // For an object that is no input field, its own label comes first, and only without one is the
    // first child tried.
    auto* label = object->GetComponent<Text>();
    // A button's caption is the label of its first child.
    if (!label && !object->Children().empty()) label = object->Children().front()->GetComponent<Text>();
    if (!label) return Fail("'" + std::string(line.words[1]) + "' has no text label");
    Print(label->GetText());
    return true;
  }

  bool PrintActive(const CommandLine& line) {
    Object* object = nullptr;
    if (!FindObject(line.words[1], object)) return false;
    // This is the object's own flag. Whether its parents are active too matters to FindPressable,
    // which asks ActiveInHierarchy instead.
    Print(object->ActiveSelf() ? "true" : "false");
    return true;
  }

  bool PrintInteractable(const CommandLine& line) {
    Object* object = nullptr;
    if (!FindObject(line.words[1], object)) return false;
    auto* button = object->GetComponent<Button>();
    if (!button) return Fail("'" + std::string(line.words[1]) + "' is not a button");
    // Reports the button's flag alone, so a hidden button can still answer "true" here and "false"
    // to "pressable".
    Print(button->interactable ? "true" : "false");
    return true;
  }

  bool PrintSprite(const CommandLine& line) {
    Object* object = nullptr;
    if (!FindObject(line.words[1], object)) return false;
    auto* image = object->GetComponent<Image>();
    if (!image) return Fail("'" + std::string(line.words[1]) + "' has no image");
    Print(image->Sprite());
    return true;
  }

  bool PrintColor(const CommandLine& line) {
    Object* object = nullptr;
    if (!FindObject(line.words[1], object)) return false;
    Color color;
    // An object with both a label and an image reports the label's colour.
    if (auto* label = object->GetComponent<Text>())
      color = label->GetColor();
    else if (auto* image = object->GetComponent<Image>())
      color = image->color;
    else
      return Fail("'" + std::string(line.words[1]) + "' has no colour");
    Print(FloatText(color.r) + " " + FloatText(color.g) + " " + FloatText(color.b) + " " + FloatText(color.a));
    return true;
  }

  bool PrintCount(const CommandLine& line) {
    Print(std::to_string(GameWorld().CountWithTag(line.words[1])));
    return true;
  }

  bool PrintFormat(const CommandLine& line) {
    float value;
    if (!ParseFloat(line.words[2], value)) return Fail("'" + std::string(line.words[2]) + "' is not a float");
    SuffixStyle style;
    if (!ParseSuffixStyle(line.words[1], style))
      return Fail("unknown style '" + std::string(line.words[1]) +
                  "' (Price, Money, Counter, PerSecond, Power, HitPoints, Damage)");
    const FormattedNumber formatted = FormatLargeNumber(value, style);
    // Only the Counter style prints the suffix as a field of its own, after a tab.
    if (style == SuffixStyle::Counter)
      Print(std::string(formatted.text.View()) + "\t" + std::string(formatted.suffix));
    else
      Print(formatted.text.View());
    return true;
  }

  bool PrintNumber(const CommandLine& line) {
    float value;
    if (!ParseFloat(line.words[2], value)) return Fail("'" + std::string(line.words[2]) + "' is not a float");
    NumberForm form;
    if (!ParseNumberForm(line.words[1], form))
      return Fail("unknown number form '" + std::string(line.words[1]) + "' (F0, F1, F2, 00, Whole, General)");
    Print(FormatNumber(value, form).View());
    return true;
  }

  // As a scene button would: a scene the build does not have changes
  // nothing (the game itself asks for one, "level1", at every start).
  bool LoadScene(const CommandLine& line) {
    if (!GameRunning()) return true;
    World& world = GameWorld();
    const std::string_view scene = line.words[1];
    int index;
    // A word that reads as a whole number is taken as a scene index, anything else as a name. A
    // scene whose name is all digits can therefore be loaded only by its index.
    if (ParseInt(scene, index))
      world.LoadScene(index);
    else
      world.LoadScene(scene);
    return true;
  }

  bool Restart(const CommandLine&) {
    // There is no test for a running game here, so the command also reaches the host after the
    // game has quit.
    host_.Restart();
    return true;
  }

  bool DriveAds(const CommandLine& line) {
    if (!Scripted().ads) return Fail("this front end has no scripted advertising service");
    const std::string_view what = line.words[1];
    if (what == "ready")
      Scripted().ads->SetReady(true);
    else if (what == "notready")
      Scripted().ads->SetReady(false);
    else if (what == "finished")
      Scripted().ads->Complete(AdResult::Finished);
    else if (what == "skipped")
      Scripted().ads->Complete(AdResult::Skipped);
    else if (what == "failed")
      Scripted().ads->Complete(AdResult::Failed);
    else
      return Fail("ad takes ready, notready, finished, skipped or failed");
    return true;
  }

  // setting NAME prints a setting; setting NAME VALUE changes it, as the
  // settings panel would.
  bool Setting(const CommandLine& line) {
    const SettingRow* row = FindSetting(line.words[1]);
    if (!row) {
      std::string names;
      // The list of valid names is built from the rows themselves, so a new setting shows up in
      // the message by itself.
      for (const SettingRow& r : SettingRows()) names += (names.empty() ? "" : ", ") + std::string(r.name);
      return Fail("no setting '" + std::string(line.words[1]) + "'; the settings are " + names);
    }
    Settings& settings = State().settings;
    // Two words mean the setting is only being asked for; the table allows at most one word more,
    // which is the new value.
    if (line.words.size() == 2) {
      Print(row->print(settings));
      return true;
    }
    if (!row->parse(line.words[2], settings))
      return Fail("setting " + std::string(row->name) + " takes " + std::string(row->accepts) + ", not '" +
                  std::string(line.words[2]) + "'");
    return true;
  }

  // stat NAME: one of the statistics, as the statistics panel counts them.
  bool PrintStat(const CommandLine& line) {
    StatValue value;
    if (!FindStat(line.words[1], State().stats, value)) {
      std::string names;
      for (const std::string& name : StatNames()) names += (names.empty() ? "" : ", ") + name;
      return Fail("no statistic '" + std::string(line.words[1]) + "'; the statistics are " + names +
                  " (past-N-... for N from 1, the latest run, to 10)");
    }
    Print(StatText(value));
    return true;
  }

  bool Away(const CommandLine& line) {
    // strtod needs a terminated string, which a view into the line is not.
    const std::string text(line.words[1]);
    char* end = nullptr;
    errno = 0;
    // Negative seconds are accepted. The range test below is written as !(x <= limit) so that nan,
    // which fails every comparison, is refused along with the values that are too large.
    const double seconds = std::strtod(text.c_str(), &end);
    // Ten years either way is more than any cap and any clock's jump.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !(std::fabs(seconds) <= 3.2e8))
      return Fail("away wants seconds, at most 320000000 either way, not '" + text + "'");
    std::string why;
    if (!host_.Away(seconds, why)) return Fail(why);
    return true;
  }

  bool PrintReport(const CommandLine&) {
    for (const std::string& l : host_.AwayReportLines()) Print(l);
    // A line with a single dot closes each listing of this kind, so that whoever reads the output
    // can tell where a list of any length ends, an empty one included.
    Print(".");
    return true;
  }

  // The notices posted since the last call, as the player saw them.
  bool PrintNotices(const CommandLine&) {
    if (!Scripted().notices) return Fail("this front end shows no notices");
    for (const Notice& n : Scripted().notices->TakeNew()) Print(std::string(NoticeKindName(n.kind)) + ": " + n.text);
    Print(".");
    return true;
  }

  bool SetHour(const CommandLine& line) {
    int hour;
    // The hour is checked before the clock, so a bad number gets the same message in every front
    // end.
    if (!ParseInt(line.words[1], hour) || hour < 0 || hour > 23) return Fail("hour must be 0 to 23");
    if (!Scripted().clock) return Fail("this front end has no settable clock");
    Scripted().clock->Set(hour);
    return true;
  }

  bool QueueDraws(const CommandLine& line) {
    if (!Scripted().random) return Fail("this front end has no scripted random source");
    // Values are queued one at a time, in the order written. With "draws 0.1 0.2 x" the first two
    // are already in the queue when the third word fails the line.
    for (size_t i = 1; i < line.words.size(); ++i) {
      float value;
      if (!ParseFloat(line.words[i], value)) return Fail("'" + std::string(line.words[i]) + "' is not a float");
      Scripted().random->Queue(value);
    }
    return true;
  }

  bool PrintLog(const CommandLine&) {
    if (!Scripted().log) return Fail("this front end records no log");
    // The count of dropped lines is taken and printed before the entries, so the warning stands
    // above the lines that were kept.
    if (const size_t dropped = Scripted().log->TakeDropped())
      Print("warning: " + std::to_string(dropped) + " earlier lines were dropped; the log keeps the last " +
            std::to_string(Scripted().log->Capacity()));
    for (const auto& entry : Scripted().log->Take()) Print(std::string(LogLevelName(entry.level)) + ": " + entry.text);
    Print(".");
    return true;
  }

  bool PrintSounds(const CommandLine&) {
    if (!Scripted().audio) return Fail("this front end records no sounds");
    // As in PrintLog, a warning about dropped entries precedes the list.
    if (const size_t dropped = Scripted().audio->TakeDropped())
      Print("warning: " + std::to_string(dropped) + " earlier sounds were dropped; the list keeps the last " +
            std::to_string(Scripted().audio->Capacity()));
    for (const auto& clip : Scripted().audio->Take()) Print(clip);
    Print(".");
    return true;
  }

  bool PrintVibrations(const CommandLine&) {
    if (!Scripted().vibrator) return Fail("this front end records no vibration");
    for (const int pulse : Scripted().vibrator->Take()) Print(std::to_string(pulse));
    Print(".");
    return true;
  }

  bool PrintUrls(const CommandLine&) {
    if (!Scripted().urls) return Fail("this front end records no opened addresses");
    for (const auto& url : Scripted().urls->Take()) Print(url);
    Print(".");
    return true;
  }

  bool PrintPrefs(const CommandLine&) {
    if (!Scripted().prefs) return Fail("no preference store");
    // Prints one line for each entry, in the form "KEY int 5" or "KEY float 0.5", with the same
    // kind words that the "pref" command takes.
    Scripted().prefs->ForEach([&](std::string_view key, PrefValue value) {
      Print(std::string(key) + (value.kind == PrefKind::Int ? " int " + std::to_string(value.AsInt())
                                                            : " float " + FloatText(value.AsFloat())));
    });
    Print(".");
    return true;
  }

  bool WritePref(const CommandLine& line) {
    if (!Scripted().prefs) return Fail("no preference store");
    const std::string_view key = line.words[1], kind = line.words[2], text = line.words[3];
    if (kind == "int") {
      // The fixed 32-bit type sets the range here: 2147483647 is accepted and 2147483648 is
      // refused.
      int32_t value;
      if (!ParseInt(text, value)) return Fail("'" + std::string(text) + "' is not an int");
      Scripted().prefs->SetInt(key, value);
    } else if (kind == "float") {
      float value;
      if (!ParseFloat(text, value)) return Fail("'" + std::string(text) + "' is not a float");
      Scripted().prefs->SetFloat(key, value);
    } else {
      return Fail("pref kind must be int or float");
    }
    return true;
  }

  // export FILE: the save's text as the Export button hands it out.
  bool ExportSave(const CommandLine& line) {
    if (!Scripted().prefs) return Fail("no preference store");
    std::string text, why;
    Scripted().prefs->WriteText(text);
    // The file name is the rest of the line, so it may contain spaces.
    if (!host_.WriteScriptFile(std::string(line.Rest(1)), text, why)) return Fail("export: " + why);
    return true;
  }

  // import FILE: the file replaces the game at once, or is refused; the
  // answer says which.
  bool ImportSave(const CommandLine& line) {
    SaveCopy copy;
    std::string why;
    // The file is read before the game's state is looked at, so an unreadable file is an error
    // even after the game has quit.
    if (!host_.ReadScriptFile(std::string(line.Rest(1)), copy, why)) return Fail("import: " + why);
    if (!GameRunning()) {
      Print("refused: the game has quit.");
      return true;
    }
    // A refused save is an answer, printed with its reason, and the script goes on. RestoreBackup
    // differs: there a refusal fails the line.
    if (!host_.ReplaceSave(copy, why)) {
      Print("refused: " + why);
      return true;
    }
    Print("imported");
    return true;
  }

  // drop FILE, paste FILE: the file as the window takes a dropped file, or
  // as a paste of its text.
  bool OfferSave(const CommandLine& line) {
    SaveCopy copy;
    std::string why;
    if (!host_.ReadScriptFile(std::string(line.Rest(1)), copy, why))
      return Fail(std::string(line.words[0]) + ": " + why);
    // Both commands share this handler, and the command word tells them apart. A paste carries
    // text only, so the name and time that came with the file are cleared.
    if (line.words[0] == "paste") {
      copy.source = SaveCopy::Source::Paste;
      copy.name.clear();
      copy.written = 0;
    }
    // The copy is handed over by move and must not be used after this line.
    if (GameRunning()) host_.OfferSave(std::move(copy));
    return true;
  }

  bool PrintBackups(const CommandLine&) {
    if (!Scripted().prefs) return Fail("no preference store");
    int n = 0;
    for (const SaveCopy& b : Scripted().prefs->Backups()) {
      // Level and money are worked out from the backup's own text each time it is listed.
      const SaveSummary summary = Summarize(CheckSave(b.text).entries);
      // The numbers start at 1 and follow the order of Backups(), the same order RestoreBackup
      // indexes. A written time of 0 prints as "unknown".
      Print(std::to_string(++n) + " " + b.name + " " +
            (b.written != 0 ? LocalTimeText(b.written, "%Y-%m-%d %H:%M:%S") : "unknown") + " level " +
            std::to_string(summary.level) + " money " + FloatText(summary.money));
    }
    Print(".");
    return true;
  }

  bool RestoreBackup(const CommandLine& line) {
    if (!Scripted().prefs) return Fail("no preference store");
    // The list is fetched anew, so the number refers to the backups as they stand now and not as
    // an earlier "backups" printed them.
    const std::vector<SaveCopy> backups = Scripted().prefs->Backups();
    size_t n = 0;
    // An unsigned n makes ParseInt refuse "-1". The bounds keep backups[n - 1] inside the list,
    // and with no backups every number is refused.
    if (!ParseInt(line.words[1], n) || n < 1 || n > backups.size())
      return Fail("restore takes the number of a backup that 'backups' lists, 1 to " + std::to_string(backups.size()));
    std::string why;
    // The number is checked in any case, but the save is replaced only while the game runs; the
    // order of the two conditions keeps ReplaceSave from being called otherwise.
    if (GameRunning() && !host_.ReplaceSave(backups[n - 1], why)) return Fail("restore: " + why);
    return true;
  }

  // The names a script can address: a class with one component in the scene, or an object name used once
  // that is not also a class.
  bool PrintObjects(const CommandLine&) {
    // Both counts must be complete before a name is judged, because a class found late in the
    // scene can rule out an object name seen early.
    std::map<std::string, int> classUses, nameUses;
    for (Object* object : GameWorld().Objects()) {
      ++nameUses[object->Name()];
      for (const auto& component : object->Components()) ++classUses[std::string(component->ClassName())];
    }
    std::set<std::string> names;
    for (const auto& [name, uses] : classUses)
      if (uses == 1) names.insert(name);
    // FindTarget tries classes first, so an object that shares its name with a class could not be
    // reached by it there. With two Shop components and one object called Shop, neither loop lists
    // "Shop".
    for (const auto& [name, uses] : nameUses)
      if (uses == 1 && !classUses.count(name)) names.insert(name);
    for (const auto& name : names) Print(name);
    Print(".");
    return true;
  }

 private:
  // Returns where the comment starts, or npos. A '#' counts only at the start or after a blank, so
  // "a#b" remains one word.
  static size_t FindComment(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
        // "echo" keeps everything it was given.
        const auto words = Split(text.substr(0, i));
        // Only the first word decides: "echo a # b" keeps everything, while "# echo" has no word
        // before the mark and is a comment.
        if (!words.empty() && words[0] == "echo") return std::string_view::npos;
        return i;
      }
    return std::string_view::npos;
  }

  // Defined below the command table, because it walks the table and the table in turn needs the
  // handlers declared here.
  bool Dispatch(const CommandLine& line);

  // A front end may lack any of these services, in which case its pointer is null; a handler has
  // to test the pointer before using it.
  ScriptServices Scripted() { return host_.Scripted(); }
  World& GameWorld() { return host_.GetGame().GetWorld(); }
  GameState& State() { return host_.GetGame().State(); }
  bool GameRunning() { return host_.GetGame().Running(); }

  // Always returns false, so a handler can end with "return Fail(...)". The message carries no
  // line number; Interpreter::Run and RunLines add it.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  void Print(std::string_view text) {
    out_.append(text);
    out_.push_back('\n');
  }

  // The components of a class, or all the components on the object of that name.
  struct Target {
    // These pointers belong to the scene's objects, so a Target is for use within one command and
    // not for keeping.
    std::vector<Component*> components;
    Object* object = nullptr;  // set when the name is an object's
  };
  // A class name wins over an object name: the object is looked up only when no component in the
  // scene has that class. Callers tell the cases apart by object, which stays null after a class
  // match, and neither match leaves both members empty.
  Target FindTarget(std::string_view name) {
    Target target;
    for (Object* object : GameWorld().Objects())
      for (const auto& component : object->Components())
        if (component->ClassName() == name) target.components.push_back(component.get());
    if (!target.components.empty()) return target;
    if (Object* object = GameWorld().FindByName(name)) {
      target.object = object;
      for (const auto& component : object->Components()) target.components.push_back(component.get());
    }
    return target;
  }

  // "Owner.Member" into its two halves, neither of them empty.
  static bool SplitPath(std::string_view path, std::string_view& owner, std::string_view& member) {
    // The first dot divides the path, so "A.b.c" gives "A" and "b.c". Both ".b" and "A." are
    // refused.
    const size_t dot = path.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= path.size()) return false;
    owner = path.substr(0, dot);
    member = path.substr(dot + 1);
    return true;
  }

  // A component's own field, by its path "Class.Field" or "ObjectName.Field".
  bool FindComponentField(std::string_view fieldPath, FieldAddress& found) {
    std::string_view owner, fieldName;
    if (!SplitPath(fieldPath, owner, fieldName))
      return Fail("expected Class.Field, got '" + std::string(fieldPath) + "'");
    const Target target = FindTarget(owner);
    if (target.components.empty()) return Fail("no component or object named '" + std::string(owner) + "'");
    // Counts the components that have the field, not those that match the owner: three components
    // of a class of which one has the field make one hit and no ambiguity.
    int hits = 0;
    for (Component* component : target.components) {
      FieldFinder finder(fieldName);
      component->Reflect(finder);
      // The increment inside the condition keeps the address from the first hit while still
      // counting the later ones.
      if (finder.found && hits++ == 0) found = finder.result;
    }
    if (hits == 0) return Fail("'" + std::string(owner) + "' has no field '" + std::string(fieldName) + "'");
    // Several hits are an error only for a class name. On a named object the first of its
    // components with the field is used, since no more exact name exists.
    if (hits > 1 && !target.object)
      return Fail("'" + std::string(owner) + "' is ambiguous: " + std::to_string(hits) +
                  " components have it; name the object instead");
    return true;
  }

  // The object that an object field ("Class.field") points at, or, without a dot, the object of that name, or
  // else the object of the one component of that class.
  bool FindObject(std::string_view objectPath, Object*& out) {
    out = nullptr;
    if (objectPath.find('.') == std::string_view::npos) {
      // The object's name is tried before the class, the reverse of FindTarget's order. A word
      // that names both an object and a class means the object here.
      out = GameWorld().FindByName(objectPath);
      if (out) return true;
      const Target target = FindTarget(objectPath);
      if (!target.object && target.components.size() == 1) out = &target.components[0]->GetObject();
      if (!out && target.components.size() > 1)
        return Fail("'" + std::string(objectPath) + "' is ambiguous; name the object instead");
      if (!out) return Fail("no object named '" + std::string(objectPath) + "'");
      return true;
    }
    FieldAddress field;
    if (!FindComponentField(objectPath, field)) return false;
    // The kind is checked before the cast below, which would otherwise treat a number or a string
    // as an ObjectRef.
    if (field.kind != FieldKind::Object) return Fail("'" + std::string(objectPath) + "' is not an object field");
    // The reference may point at nothing. That is reported as a failure, so on success callers can
    // use out without a null test.
    out = static_cast<ObjectRef*>(field.address)->Get();
    if (!out) return Fail("'" + std::string(objectPath) + "' is empty");
    return true;
  }

  // The address must be of the type that kind names, and may be null only for ConstFloat, which
  // reads the constant argument instead.
  std::string ValueText(FieldKind kind, void* address, float constant = 0) {
    switch (kind) {
      case FieldKind::Int:
        return std::to_string(*static_cast<int32_t*>(address));
      case FieldKind::Float:
        return FloatText(*static_cast<float*>(address));
      case FieldKind::ConstFloat:
        return FloatText(constant);
      case FieldKind::Bool:
        return *static_cast<bool*>(address) ? "true" : "false";
      case FieldKind::Text:
        return *static_cast<std::string*>(address);
      case FieldKind::Object: {
        Object* object = static_cast<ObjectRef*>(address)->Get();
        // An empty reference prints as "none", the same word SetValue takes to clear one, so a
        // printed value can be set again.
        return object ? object->Name() : "none";
      }
      case FieldKind::Template: {
        auto* recipe = *static_cast<const Template**>(address);
        return recipe ? recipe->name : "none";
      }
    }
    // Reached only by a kind that no case covers; a new FieldKind needs its own case, or it prints
    // as an empty line.
    return {};
  }

  // Parses the value for the field; writes it only when `apply`.
  bool SetValue(FieldKind kind, void* address, std::string_view fieldPath, std::string_view value, bool apply) {
    const std::string quoted = "'" + std::string(value) + "'";
    switch (kind) {
      case FieldKind::Int: {
        // Each case parses into a local first, so a refused value leaves the field as it was, and
        // so does a valid one when apply is false.
        int32_t v;
        if (!ParseInt(value, v)) return Fail(quoted + " is not an int");
        if (apply) *static_cast<int32_t*>(address) = v;
        return true;
      }
      case FieldKind::Float: {
        float v;
        if (!ParseFloat(value, v)) return Fail(quoted + " is not a float");
        if (apply) *static_cast<float*>(address) = v;
        return true;
      }
      case FieldKind::Bool: {
        bool v;
        if (!ParseBool(value, v)) return Fail(quoted + " is not true or false");
        if (apply) *static_cast<bool*>(address) = v;
        return true;
      }
      case FieldKind::Text:
        // Any text is valid, so this case cannot fail.
        if (apply) *static_cast<std::string*>(address) = std::string(value);
        return true;
      case FieldKind::Object: {
        Object* object = nullptr;
        // "none" clears the reference and is never looked up, so an object of that name cannot be
        // assigned this way.
        if (value != "none") {
          object = GameWorld().FindByName(value);
          if (!object) return Fail("no object named " + quoted);
        }
        if (apply) static_cast<ObjectRef*>(address)->Reset(object);
        return true;
      }
      // Takes the kinds that can be read but not written, ConstFloat and Template among them.
      default:
        return Fail("'" + std::string(fieldPath) + "' cannot be set");
    }
  }

  struct BoundButton {
    Button* button;
    // May be null, when the binding's target reference is empty.
    Component* target;
  };
  // Every button bound to the handler at handlerPath ("Class.Handler" or "ObjectName.Handler"); they must all
  // reach one component.
  bool FindBindings(std::string_view handlerPath, std::vector<BoundButton>& out) {
    std::string_view owner, handler;
    if (!SplitPath(handlerPath, owner, handler))
      return Fail("expected Class.Handler, got '" + std::string(handlerPath) + "'");
    for (Object* object : GameWorld().Objects())
      for (const auto& component : object->Components()) {
        // The cast also accepts classes derived from Button, which a comparison of class names
        // would miss.
        auto* button = dynamic_cast<Button*>(component.get());
        if (!button) continue;
        for (const ClickBinding& binding : button->Bindings()) {
          if (binding.handler != handler) continue;
          Component* target = binding.target.Get();
          // The class is compared by the name stored in the binding, so this match works even when
          // the target is empty.
          const bool byClass = binding.targetClass == owner;
          // An object name matches in two ways: as the object that holds the target, or as the
          // object that the button itself sits on.
          const bool byObject = (target && target->GetObject().Name() == owner) || object->Name() == owner;
          if (byClass || byObject) out.push_back(BoundButton{button, target});
        }
      }
    if (out.empty()) return Fail("no button is bound to " + std::string(handlerPath));
    // Comparing each target with the first is enough to prove them all the same. Several buttons
    // for one component are fine, but one handler name on two components would leave unclear which
    // is meant.
    for (const BoundButton& bound : out)
      if (bound.target != out.front().target)
        return Fail(std::string(handlerPath) + " is bound on several components; name the object instead");
    return true;
  }

  // The first button bound to the handler that a press would reach now; none (and true) if every one is
  // hidden or not interactable.
  bool FindPressable(std::string_view handlerPath, Button*& button) {
    // Cleared first, so that null together with a true result means the handler exists but no
    // button for it can be pressed now.
    button = nullptr;
    std::vector<BoundButton> bound;
    if (!FindBindings(handlerPath, bound)) return false;
    // Candidates come in scene order, so with several pressable buttons the choice follows the
    // order of the world's objects.
    for (const BoundButton& candidate : bound)
      if (candidate.button->GetObject().ActiveInHierarchy() && candidate.button->interactable) {
        button = candidate.button;
        break;
      }
    return true;
  }

  ScriptHost& host_;
  std::string& out_;
  std::string& error_;
};

// A row of the command table: the command, how many words may follow it, what they are (for its usage line),
// and its handler. The usage lines of --help come from here too.
struct Command {
  std::string_view name;
  // Handlers index words up to this count without looking at the size themselves, so lowering it
  // means adding a test to the handler. Both limits leave out the command word.
  size_t minArgs;
  size_t maxArgs;
  std::string_view args;
  bool (Runner::*run)(const CommandLine&);
};

// Stands for no upper limit, for commands whose last argument is free text, a file name or a list.
constexpr size_t kRestOfLine = std::numeric_limits<size_t>::max();

// Names are compared whole, so "press" does not catch "pressable". The order here is the order in
// which CommandUsages lists them.
constexpr Command kCommands[] = {
    {"frames", 1, 2, "N [DT]", &Runner::RunFrames},
    {"press", 1, 1, "Class.Handler", &Runner::Press},
    {"pressable", 1, 1, "Class.Handler", &Runner::PrintPressable},
    {"pointer", 2, 2, "down|up Class", &Runner::QueuePointer},
    {"key", 2, 2, "down|up KEY", &Runner::QueueKey},
    {"text", 1, kRestOfLine, "Class.field TEXT", &Runner::TypeText},
    {"get", 1, 1, "Class.Field", &Runner::GetField},
    {"set", 2, kRestOfLine, "Class.Field VALUE", &Runner::SetField},
    {"label", 1, 1, "Class.field", &Runner::PrintLabel},
    {"active", 1, 1, "Class.field", &Runner::PrintActive},
    {"interactable", 1, 1, "Class.field", &Runner::PrintInteractable},
    {"sprite", 1, 1, "Class.field", &Runner::PrintSprite},
    {"color", 1, 1, "Class.field", &Runner::PrintColor},
    {"count", 1, 1, "TAG", &Runner::PrintCount},
    {"format", 2, 2, "STYLE VALUE", &Runner::PrintFormat},
    {"number", 2, 2, "FORM VALUE", &Runner::PrintNumber},
    {"load", 1, 1, "INDEX|NAME", &Runner::LoadScene},
    {"scene", 0, 0, "", &Runner::PrintScene},
    {"restart", 0, 0, "", &Runner::Restart},
    {"running", 0, 0, "", &Runner::PrintRunning},
    {"ad", 1, 1, "ready|notready|finished|skipped|failed", &Runner::DriveAds},
    {"hour", 1, 1, "H", &Runner::SetHour},
    {"setting", 1, 2, "NAME [VALUE]", &Runner::Setting},
    {"stat", 1, 1, "NAME", &Runner::PrintStat},
    {"draws", 1, kRestOfLine, "VALUE...", &Runner::QueueDraws},
    {"log", 0, 0, "", &Runner::PrintLog},
    {"sounds", 0, 0, "", &Runner::PrintSounds},
    {"urls", 0, 0, "", &Runner::PrintUrls},
    {"notices", 0, 0, "", &Runner::PrintNotices},
    {"vibrations", 0, 0, "", &Runner::PrintVibrations},
    {"away", 1, 1, "SECONDS", &Runner::Away},
    {"report", 0, 0, "", &Runner::PrintReport},
    {"prefs", 0, 0, "", &Runner::PrintPrefs},
    {"pref", 3, 3, "KEY int|float VALUE", &Runner::WritePref},
    {"objects", 0, 0, "", &Runner::PrintObjects},
    {"export", 1, kRestOfLine, "FILE", &Runner::ExportSave},
    {"import", 1, kRestOfLine, "FILE", &Runner::ImportSave},
    {"drop", 1, kRestOfLine, "FILE", &Runner::OfferSave},
    {"paste", 1, kRestOfLine, "FILE", &Runner::OfferSave},
    {"backups", 0, 0, "", &Runner::PrintBackups},
    {"restore", 1, 1, "N", &Runner::RestoreBackup},
    {"echo", 0, kRestOfLine, "TEXT", &Runner::Echo},
};

// Joins name and arguments, as in "frames N [DT]"; a command without arguments gets no trailing
// blank.
std::string UsageOf(const Command& command) {
  std::string usage(command.name);
  if (!command.args.empty()) usage.append(" ").append(command.args);
  return usage;
}

bool Runner::Dispatch(const CommandLine& line) {
  const std::string_view name = line.words[0];
  // The command word is not counted: "set A.b" has one argument, which is below the minimum of 2
  // and yields the usage message.
  const size_t argCount = line.words.size() - 1;
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    if (argCount < command.minArgs || argCount > command.maxArgs) return Fail("usage: " + UsageOf(command));
    return (this->*command.run)(line);
  }
  std::string extraOut;
  // Names not in the table go to the host, which therefore cannot replace a built-in command. A
  // true result means the host knew the command, and then an empty error_ decides success. A false
  // result with a message is the host's own failure, and without one the command is unknown.
  if (host_.Extra(name, line.Rest(1), extraOut, error_)) {
    out_.append(extraOut);
    return error_.empty();
  }
  if (!error_.empty()) return false;
  return Fail("unknown command '" + std::string(name) + "'");
}

}  // namespace

std::vector<std::string> Interpreter::CommandUsages() {
  std::vector<std::string> usages;
  for (const Command& command : kCommands) usages.push_back(UsageOf(command));
  return usages;
}

bool Interpreter::Execute(std::string_view line, std::string& out, std::string& error) {
  // The error has to be empty before the line runs, because Dispatch reads it after asking the
  // host and would take an old message for a new failure. The output is not cleared, so it
  // collects across calls.
  error.clear();
  Runner runner(host_, out, error);
  return runner.Run(line);
}

bool Interpreter::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line, output, error;
  int lineNumber = 0;
  // The stop request is tested before the read, so no further line is taken from the input once a
  // stop is asked for.
  while (!StopRequested() && std::getline(in, line)) {
    // A stop that ended the read may have cut the line short; it is not run.
    if (StopRequested()) break;
    // Blank and comment lines count too, so the number in an error matches the line in the script.
    ++lineNumber;
    // getline removes only the line feed; a script with CRLF endings would otherwise carry a
    // carriage return into its last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    output.clear();
    const bool ok = Execute(line, output, error);
    // Output is written even when the line failed, so whatever it printed before failing appears
    // ahead of the error. The flush lets a program that feeds lines one by one read each answer
    // before sending the next.
    out << output;
    out.flush();
    if (!ok) {
      err << "error: line " << lineNumber << ": " << error << '\n';
      // The first failing line ends the script. Reaching the end of the input or a stop request
      // counts as success.
      return false;
    }
  }
  return true;
}

bool Interpreter::RunLines(std::string_view lines, std::string& out, std::string& error) {
  int lineNumber = 0;
  std::string lineError;
  while (!lines.empty()) {
    const size_t end = lines.find('\n');
    // Without a line feed, end is npos and substr takes all that is left, so the last line needs
    // no ending of its own.
    std::string_view line = lines.substr(0, end);
    // A final line feed leaves nothing behind it, so "a\nb\n" runs as two lines and not three.
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The output gathers in out over all the lines, while lineError is renewed by each Execute.
    // The caller's error is written only on failure, with the line number in front.
    if (!Execute(line, out, lineError)) {
      error = "line " + std::to_string(lineNumber) + ": " + lineError;
      return false;
    }
  }
  return true;
}

}  // namespace quarry
