// The script interpreter and the headless session.
#include "script/interpreter.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <set>

#include "format/number_format.h"
#include "platform/reflect.h"
#include "platform/stop_signal.h"
#include "platform/widgets.h"
#include "state/state_fields.h"

namespace quarry {
namespace {

// Nine significant digits name every float exactly; printf takes the float
// as a double, which holds it unchanged.
std::string FloatText(float v) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

// A decimal or "inf"/"nan" word, all of it; strtof reads the C locale's
// point, which is the script's.
bool ParseFloat(std::string_view s, float& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.size() > 64 || s.front() == ' ' || s.front() == '\t') return false;
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return false;
  if (s.size() > 2 && s[0] == '-' && s[1] == '0' && (s[2] == 'x' || s[2] == 'X')) return false;
  char buf[72];
  std::memcpy(buf, s.data(), s.size());
  buf[s.size()] = '\0';
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(buf, &end);
  if (end != buf + s.size()) return false;
  // Out of range: strtof answers infinity or a denormal/zero, as from_chars refused.
  if (errno == ERANGE) return false;
  out = v;
  return true;
}

template <class T>
bool ParseInt(std::string_view s, T& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseBool(std::string_view s, bool& out) {
  if (s == "true" || s == "1") return out = true, true;
  if (s == "false" || s == "0") return out = false, true;
  return false;
}

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The rest of the line after the first n words.
std::string_view RestAfter(std::string_view line, int words) {
  size_t i = 0;
  for (int w = 0; w < words; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  if (i < line.size()) ++i;  // one separating blank; the text keeps the rest as typed
  return i < line.size() ? line.substr(i) : std::string_view();
}

// Finds one named field of a component.
class FieldFinder : public Reflector {
 public:
  explicit FieldFinder(std::string_view name) : name_(name) {}
  void Field(std::string_view n, float& v) override { Take(n, FieldKind::Float, &v); }
  void Field(std::string_view n, int32_t& v) override { Take(n, FieldKind::Int, &v); }
  void Field(std::string_view n, bool& v) override { Take(n, FieldKind::Bool, &v); }
  void Field(std::string_view n, std::string& v) override { Take(n, FieldKind::Text, &v); }
  void Field(std::string_view n, ObjectRef& v) override { Take(n, FieldKind::Object, &v); }

  bool found = false;
  FieldKind kind = FieldKind::Int;
  void* address = nullptr;

 private:
  void Take(std::string_view n, FieldKind k, void* p) {
    if (found || n != name_) return;
    found = true;
    kind = k;
    address = p;
  }
  std::string_view name_;
};

// One line of a script split into words, the command first; commands that take free text read the rest of the
// line as it was typed.
struct CommandLine {
  std::string_view text;
  std::vector<std::string_view> words;

  std::string_view Rest(int skipWords) const { return RestAfter(text, skipWords); }
};

class Runner {
 public:
  Runner(ScriptHost& host, std::string& out, std::string& error) : host_(host), out_(out), error_(error) {}

  bool Run(std::string_view text) {
    const size_t hash = FindComment(text);
    if (hash != std::string_view::npos) text = text.substr(0, hash);
    CommandLine line{text, Split(text)};
    if (line.words.empty()) return true;
    return Dispatch(line);
  }

  // The commands, one handler each; the table below says which words reach them.
  bool Echo(const CommandLine& line) {
    Print(line.Rest(1));
    return true;
  }

  bool RunFrames(const CommandLine& line) {
    int n = 0;
    if (!ParseInt(line.words[1], n) || n < 0) return Fail("frame count must be a whole number of at least 0");
    float dt = 1.0f / 60.0f;
    if (line.words.size() == 3 && (!ParseFloat(line.words[2], dt) || !(dt >= 0) || dt > 3600))
      return Fail("bad frame time '" + std::string(line.words[2]) + "'");
    if (Running()) host_.RunFrames(n, dt);
    return true;
  }

  bool PrintRunning(const CommandLine&) {
    Print(Running() ? "true" : "false");
    return true;
  }

  bool PrintScene(const CommandLine&) {
    Print(W().SceneName());
    return true;
  }

  bool GetField(const CommandLine& line) {
    const std::string_view path = line.words[1];
    if (const StateField* f = FindStateField(path)) {
      Print(ValueText(f->kind, f->address ? f->address(S()) : nullptr, f->constant));
      return true;
    }
    FieldFinder f("");
    if (!FindComponentField(path, f)) return false;
    Print(ValueText(f.kind, f.address));
    return true;
  }

  bool SetField(const CommandLine& line) {
    const std::string_view path = line.words[1];
    const std::string_view value = line.Rest(2);
    if (!Running()) return true;
    if (const StateField* f = FindStateField(path)) {
      if (!f->address) return Fail(std::string(path) + " is a constant");
      return SetValue(f->kind, f->address(S()), path, value);
    }
    FieldFinder f("");
    if (!FindComponentField(path, f)) return false;
    return SetValue(f.kind, f.address, path, value);
  }

  bool Press(const CommandLine& line) {
    Button* button = nullptr;
    if (!FindPressable(line.words[1], button)) return false;
    if (button && Running()) W().QueueClick(button);
    return true;
  }

  bool PrintPressable(const CommandLine& line) {
    Button* button = nullptr;
    if (!FindPressable(line.words[1], button)) return false;
    Print(button ? "true" : "false");
    return true;
  }

  bool QueuePointer(const CommandLine& line) {
    const std::string_view direction = line.words[1], name = line.words[2];
    if (direction != "down" && direction != "up") return Fail("pointer takes down or up");
    Target t = Resolve(name);
    Object* o = t.object ? t.object : (t.components.size() == 1 ? &t.components[0]->GetObject() : nullptr);
    if (!o)
      return Fail(t.components.empty() ? "no component or object named '" + std::string(name) + "'"
                                       : "'" + std::string(name) + "' is ambiguous; name the object instead");
    if (Running()) W().QueuePointer(o, direction == "down");
    return true;
  }

  bool QueueKey(const CommandLine& line) {
    const std::string_view direction = line.words[1], name = line.words[2];
    if (direction != "down" && direction != "up") return Fail("key takes down or up");
    Key key;
    if (!ParseKey(name, key)) return Fail("unknown key '" + std::string(name) + "' (back or a capital letter)");
    if (Running()) W().QueueKey(key, direction == "down");
    return true;
  }

  bool TypeText(const CommandLine& line) {
    Object* o = nullptr;
    if (!FindObject(line.words[1], o)) return false;
    auto* field = o->GetComponent<InputField>();
    if (!field) return Fail("'" + std::string(line.words[1]) + "' is not an input field");
    if (Running()) W().QueueText(field, std::string(line.Rest(2)));
    return true;
  }

  bool PrintLabel(const CommandLine& line) {
    Object* o = nullptr;
    if (!FindObject(line.words[1], o)) return false;
    auto* t = o->GetComponent<Text>();
    // A button's caption is the label of its first child.
    if (!t && !o->Children().empty()) t = o->Children().front()->GetComponent<Text>();
    if (!t) return Fail("'" + std::string(line.words[1]) + "' has no text label");
    Print(t->GetText());
    return true;
  }

  bool PrintActive(const CommandLine& line) {
    Object* o = nullptr;
    if (!FindObject(line.words[1], o)) return false;
    Print(o->ActiveSelf() ? "true" : "false");
    return true;
  }

  bool PrintInteractable(const CommandLine& line) {
    Object* o = nullptr;
    if (!FindObject(line.words[1], o)) return false;
    auto* b = o->GetComponent<Button>();
    if (!b) return Fail("'" + std::string(line.words[1]) + "' is not a button");
    Print(b->interactable ? "true" : "false");
    return true;
  }

  bool PrintSprite(const CommandLine& line) {
    Object* o = nullptr;
    if (!FindObject(line.words[1], o)) return false;
    auto* img = o->GetComponent<Image>();
    if (!img) return Fail("'" + std::string(line.words[1]) + "' has no image");
    Print(img->Sprite());
    return true;
  }

  bool PrintColor(const CommandLine& line) {
    Object* o = nullptr;
    if (!FindObject(line.words[1], o)) return false;
    Color c;
    if (auto* t = o->GetComponent<Text>())
      c = t->GetColor();
    else if (auto* img = o->GetComponent<Image>())
      c = img->color;
    else
      return Fail("'" + std::string(line.words[1]) + "' has no colour");
    Print(FloatText(c.r) + " " + FloatText(c.g) + " " + FloatText(c.b) + " " + FloatText(c.a));
    return true;
  }

  bool PrintCount(const CommandLine& line) {
    Print(std::to_string(W().CountWithTag(line.words[1])));
    return true;
  }

  bool PrintFormat(const CommandLine& line) {
    float v;
    if (!ParseFloat(line.words[2], v)) return Fail("'" + std::string(line.words[2]) + "' is not a float");
    SuffixStyle style;
    if (!ParseSuffixStyle(line.words[1], style))
      return Fail("unknown style '" + std::string(line.words[1]) +
                  "' (Price, Money, Counter, PerSecond, Power, HitPoints, Damage)");
    const FormattedNumber f = FormatLargeNumber(v, style);
    if (style == SuffixStyle::Counter)
      Print(std::string(f.text.View()) + "\t" + std::string(f.suffix));
    else
      Print(f.text.View());
    return true;
  }

  bool PrintNumber(const CommandLine& line) {
    float v;
    if (!ParseFloat(line.words[2], v)) return Fail("'" + std::string(line.words[2]) + "' is not a float");
    NumberForm form;
    if (!ParseNumberForm(line.words[1], form))
      return Fail("unknown number form '" + std::string(line.words[1]) + "' (F0, F1, F2, 00, Whole, General)");
    Print(FormatNumber(v, form).View());
    return true;
  }

  bool LoadScene(const CommandLine& line) {
    if (!Running()) return true;
    int index;
    if (ParseInt(line.words[1], index))
      W().LoadScene(index);
    else
      W().LoadScene(line.words[1]);
    return true;
  }

  bool Restart(const CommandLine&) {
    host_.Restart();
    return true;
  }

  bool DriveAds(const CommandLine& line) {
    if (!host_.ads) return Fail("this front end has no scripted advertising service");
    const std::string_view what = line.words[1];
    if (what == "ready")
      host_.ads->SetReady(true);
    else if (what == "notready")
      host_.ads->SetReady(false);
    else if (what == "finished")
      host_.ads->Complete(AdResult::Finished);
    else if (what == "skipped")
      host_.ads->Complete(AdResult::Skipped);
    else if (what == "failed")
      host_.ads->Complete(AdResult::Failed);
    else
      return Fail("ad takes ready, notready, finished, skipped or failed");
    return true;
  }

  bool SetHour(const CommandLine& line) {
    int h;
    if (!ParseInt(line.words[1], h) || h < 0 || h > 23) return Fail("hour must be 0 to 23");
    if (!host_.clock) return Fail("this front end has no settable clock");
    host_.clock->Set(h);
    return true;
  }

  bool QueueDraws(const CommandLine& line) {
    if (!host_.random) return Fail("this front end has no scripted random source");
    for (size_t i = 1; i < line.words.size(); ++i) {
      float v;
      if (!ParseFloat(line.words[i], v)) return Fail("'" + std::string(line.words[i]) + "' is not a float");
      host_.random->Queue(v);
    }
    return true;
  }

  bool PrintLog(const CommandLine&) {
    if (!host_.log) return Fail("this front end records no log");
    for (const auto& e : host_.log->Take()) Print(std::string(LogLevelName(e.level)) + ": " + e.text);
    Print(".");
    return true;
  }

  bool PrintSounds(const CommandLine&) {
    if (!host_.audio) return Fail("this front end records no sounds");
    for (const auto& s : host_.audio->Take()) Print(s);
    Print(".");
    return true;
  }

  bool PrintPrefs(const CommandLine&) {
    if (!host_.prefs) return Fail("no preference store");
    host_.prefs->ForEach([&](std::string_view key, PrefValue v) {
      Print(std::string(key) +
            (v.kind == PrefKind::Int ? " int " + std::to_string(v.AsInt()) : " float " + FloatText(v.AsFloat())));
    });
    Print(".");
    return true;
  }

  bool WritePref(const CommandLine& line) {
    if (!host_.prefs) return Fail("no preference store");
    const std::string_view key = line.words[1], kind = line.words[2], value = line.words[3];
    if (kind == "int") {
      int32_t v;
      if (!ParseInt(value, v)) return Fail("'" + std::string(value) + "' is not an int");
      host_.prefs->SetInt(key, v);
    } else if (kind == "float") {
      float v;
      if (!ParseFloat(value, v)) return Fail("'" + std::string(value) + "' is not a float");
      host_.prefs->SetFloat(key, v);
    } else {
      return Fail("pref kind must be int or float");
    }
    return true;
  }

  bool PrintObjects(const CommandLine&) {
    std::map<std::string, int> classes, names;
    for (Object* o : W().Objects()) {
      ++names[o->Name()];
      for (const auto& c : o->Components()) ++classes[std::string(c->ClassName())];
    }
    std::set<std::string> out;
    for (const auto& [n, k] : classes)
      if (k == 1) out.insert(n);
    for (const auto& [n, k] : names)
      if (k == 1 && !classes.count(n)) out.insert(n);
    for (const auto& n : out) Print(n);
    Print(".");
    return true;
  }

 private:
  static size_t FindComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        // "echo" keeps everything it was given.
        const auto w = Split(line.substr(0, i));
        if (!w.empty() && w[0] == "echo") return std::string_view::npos;
        return i;
      }
    return std::string_view::npos;
  }

  bool Dispatch(const CommandLine& line);

  World& W() { return host_.GetGame().GetWorld(); }
  GameState& S() { return host_.GetGame().State(); }
  bool Running() { return host_.GetGame().Running(); }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  void Print(std::string_view text) {
    out_.append(text);
    out_.push_back('\n');
  }

  // Components of a class, or the components on an object of that name.
  struct Target {
    std::vector<Component*> components;
    Object* object = nullptr;  // when named by object
  };
  Target Resolve(std::string_view name) {
    Target t;
    for (Object* o : W().Objects())
      for (const auto& c : o->Components())
        if (c->ClassName() == name) t.components.push_back(c.get());
    if (!t.components.empty()) return t;
    if (Object* o = W().FindByName(name)) {
      t.object = o;
      for (const auto& c : o->Components()) t.components.push_back(c.get());
    }
    return t;
  }

  static bool SplitDot(std::string_view s, std::string_view& a, std::string_view& b) {
    const size_t dot = s.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= s.size()) return false;
    a = s.substr(0, dot);
    b = s.substr(dot + 1);
    return true;
  }

  // A component's own field, by "Class.Field" or "ObjectName.Field".
  bool FindComponentField(std::string_view spec, FieldFinder& found) {
    std::string_view cls, field;
    if (!SplitDot(spec, cls, field)) return Fail("expected Class.Field, got '" + std::string(spec) + "'");
    Target t = Resolve(cls);
    if (t.components.empty()) return Fail("no component or object named '" + std::string(cls) + "'");
    int hits = 0;
    for (Component* c : t.components) {
      FieldFinder f(field);
      c->Reflect(f);
      if (f.found) {
        if (hits++ == 0) found = f;
      }
    }
    if (hits == 0) return Fail("'" + std::string(cls) + "' has no field '" + std::string(field) + "'");
    if (hits > 1 && !t.object)
      return Fail("'" + std::string(cls) + "' is ambiguous: " + std::to_string(hits) +
                  " components have it; name the object instead");
    return true;
  }

  // The object that a "Class.field" reference field points at, or a named object.
  bool FindObject(std::string_view spec, Object*& out) {
    out = nullptr;
    if (spec.find('.') == std::string_view::npos) {
      out = W().FindByName(spec);
      if (!out) return Fail("no object named '" + std::string(spec) + "'");
      return true;
    }
    FieldFinder f("");
    if (!FindComponentField(spec, f)) return false;
    if (f.kind != FieldKind::Object) return Fail("'" + std::string(spec) + "' is not an object field");
    out = static_cast<ObjectRef*>(f.address)->Get();
    if (!out) return Fail("'" + std::string(spec) + "' is empty");
    return true;
  }

  std::string ValueText(FieldKind kind, void* p, float constant = 0) {
    switch (kind) {
      case FieldKind::Int:
        return std::to_string(*static_cast<int32_t*>(p));
      case FieldKind::Float:
        return FloatText(*static_cast<float*>(p));
      case FieldKind::ConstFloat:
        return FloatText(constant);
      case FieldKind::Bool:
        return *static_cast<bool*>(p) ? "true" : "false";
      case FieldKind::Text:
        return *static_cast<std::string*>(p);
      case FieldKind::Object: {
        Object* o = static_cast<ObjectRef*>(p)->Get();
        return o ? o->Name() : "none";
      }
      case FieldKind::Template: {
        auto* t = *static_cast<const Template**>(p);
        return t ? t->name : "none";
      }
    }
    return {};
  }

  bool SetValue(FieldKind kind, void* p, std::string_view spec, std::string_view value) {
    switch (kind) {
      case FieldKind::Int:
        if (!ParseInt(value, *static_cast<int32_t*>(p))) return Fail("'" + std::string(value) + "' is not an int");
        return true;
      case FieldKind::Float:
        if (!ParseFloat(value, *static_cast<float*>(p))) return Fail("'" + std::string(value) + "' is not a float");
        return true;
      case FieldKind::Bool:
        if (!ParseBool(value, *static_cast<bool*>(p))) return Fail("'" + std::string(value) + "' is not true or false");
        return true;
      case FieldKind::Text:
        *static_cast<std::string*>(p) = std::string(value);
        return true;
      case FieldKind::Object: {
        if (value == "none") {
          static_cast<ObjectRef*>(p)->Reset(nullptr);
          return true;
        }
        Object* o = W().FindByName(value);
        if (!o) return Fail("no object named '" + std::string(value) + "'");
        static_cast<ObjectRef*>(p)->Reset(o);
        return true;
      }
      default:
        return Fail("'" + std::string(spec) + "' cannot be set");
    }
  }

  struct Bound {
    Button* button;
    Component* target;
  };
  bool FindBindings(std::string_view spec, std::vector<Bound>& out) {
    std::string_view cls, handler;
    if (!SplitDot(spec, cls, handler)) return Fail("expected Class.Handler, got '" + std::string(spec) + "'");
    for (Object* o : W().Objects())
      for (const auto& c : o->Components()) {
        auto* b = dynamic_cast<Button*>(c.get());
        if (!b) continue;
        for (const ClickBinding& binding : b->Bindings()) {
          if (binding.handler != handler) continue;
          Component* target = binding.target.Get();
          const bool byClass = binding.targetClass == cls;
          const bool byObject = (target && target->GetObject().Name() == cls) || o->Name() == cls;
          if (byClass || byObject) out.push_back(Bound{b, target});
        }
      }
    if (out.empty()) return Fail("no button is bound to " + std::string(spec));
    for (const Bound& b : out)
      if (b.target != out.front().target)
        return Fail(std::string(spec) + " is bound on several components; name the object instead");
    return true;
  }
  // The first button bound to the handler that a press would reach now; none (and true) if every one is
  // hidden or not interactable.
  bool FindPressable(std::string_view spec, Button*& button) {
    button = nullptr;
    std::vector<Bound> bound;
    if (!FindBindings(spec, bound)) return false;
    for (const Bound& b : bound)
      if (b.button->GetObject().ActiveInHierarchy() && b.button->interactable) {
        button = b.button;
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
  size_t minArgs;
  size_t maxArgs;
  std::string_view args;
  bool (Runner::*run)(const CommandLine&);
};

constexpr size_t kRestOfLine = std::numeric_limits<size_t>::max();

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
    {"draws", 1, kRestOfLine, "VALUE...", &Runner::QueueDraws},
    {"log", 0, 0, "", &Runner::PrintLog},
    {"sounds", 0, 0, "", &Runner::PrintSounds},
    {"prefs", 0, 0, "", &Runner::PrintPrefs},
    {"pref", 3, 3, "KEY int|float VALUE", &Runner::WritePref},
    {"objects", 0, 0, "", &Runner::PrintObjects},
    {"echo", 0, kRestOfLine, "TEXT", &Runner::Echo},
};

std::string UsageOf(const Command& command) {
  std::string usage(command.name);
  if (!command.args.empty()) usage.append(" ").append(command.args);
  return usage;
}

bool Runner::Dispatch(const CommandLine& line) {
  const std::string_view name = line.words[0];
  const size_t argCount = line.words.size() - 1;
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    if (argCount < command.minArgs || argCount > command.maxArgs) return Fail("usage: " + UsageOf(command));
    return (this->*command.run)(line);
  }
  std::string extraOut;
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
  error.clear();
  Runner runner(host_, out, error);
  return runner.Run(line);
}

bool Interpreter::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line, text, error;
  int number = 0;
  while (!StopRequested() && std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text.clear();
    const bool ok = Execute(line, text, error);
    out << text;
    out.flush();
    if (!ok) {
      err << "error: line " << number << ": " << error << '\n';
      return false;
    }
  }
  return true;
}

Session::Session(uint64_t seed, PrefStore* store) : randomSource(seed), store_(store ? store : &memoryStore) {
  random = &randomSource;
  clock = &fixedClock;
  log = &recordingLog;
  audio = &recordingAudio;
  ads = &scriptedAds;
  prefs = store_;
  game_ = std::make_unique<Game>(Bundle());
}

Session::~Session() {
  game_.reset();
  store_->Flush();
}

Services Session::Bundle() {
  Services s;
  s.prefs = store_;
  s.random = &randomSource;
  s.clock = &fixedClock;
  s.log = &recordingLog;
  s.audio = &recordingAudio;
  s.ads = &scriptedAds;
  s.urls = &urls;
  return s;
}

void Session::RunFrames(int count, float dt) {
  for (int i = 0; i < count && game_->Running() && !StopRequested(); ++i) {
    game_->Frame(dt);
    // The store commits on its own schedule, in real time.
    store_->Update(MonotonicSeconds());
  }
}

void Session::Restart() {
  game_.reset();
  store_->Flush();
  game_ = std::make_unique<Game>(Bundle());
}

}  // namespace quarry
