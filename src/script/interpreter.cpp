// The script interpreter and the headless session.
#include "script/interpreter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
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

class Runner {
 public:
  Runner(ScriptHost& host, std::string& out, std::string& error) : host_(host), out_(out), error_(error) {}

  bool Run(std::string_view line) {
    const size_t hash = FindComment(line);
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Split(line);
    if (words.empty()) return true;
    return Dispatch(line, words);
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
  bool Need(const std::vector<std::string_view>& words, size_t count, std::string_view usage) {
    if (words.size() == count) return true;
    error_ = "usage: " + std::string(usage);
    return false;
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
  static bool Pressable(const Bound& b) { return b.button->GetObject().ActiveInHierarchy() && b.button->interactable; }

  bool Dispatch(std::string_view line, const std::vector<std::string_view>& w) {
    const std::string_view cmd = w[0];
    if (cmd == "echo") {
      Print(RestAfter(line, 1));
      return true;
    }
    if (cmd == "frames") {
      if (w.size() < 2 || w.size() > 3) return Fail("usage: frames N [DT]");
      int n = 0;
      if (!ParseInt(w[1], n) || n < 0) return Fail("frame count must be a whole number of at least 0");
      float dt = 1.0f / 60.0f;
      if (w.size() == 3 && (!ParseFloat(w[2], dt) || !(dt >= 0) || dt > 3600))
        return Fail("bad frame time '" + std::string(w[2]) + "'");
      if (Running()) host_.RunFrames(n, dt);
      return true;
    }
    if (cmd == "running") {
      if (!Need(w, 1, "running")) return false;
      Print(Running() ? "true" : "false");
      return true;
    }
    if (cmd == "scene") {
      if (!Need(w, 1, "scene")) return false;
      Print(W().SceneName());
      return true;
    }
    if (cmd == "get") {
      if (!Need(w, 2, "get Class.Field")) return false;
      if (const StateField* f = FindStateField(w[1])) {
        Print(ValueText(f->kind, f->address ? f->address(S()) : nullptr, f->constant));
        return true;
      }
      FieldFinder f("");
      if (!FindComponentField(w[1], f)) return false;
      Print(ValueText(f.kind, f.address));
      return true;
    }
    if (cmd == "set") {
      if (w.size() < 3) return Fail("usage: set Class.Field VALUE");
      const std::string_view value = RestAfter(line, 2);
      if (!Running()) return true;
      if (const StateField* f = FindStateField(w[1])) {
        if (!f->address) return Fail(std::string(w[1]) + " is a constant");
        return SetValue(f->kind, f->address(S()), w[1], value);
      }
      FieldFinder f("");
      if (!FindComponentField(w[1], f)) return false;
      return SetValue(f.kind, f.address, w[1], value);
    }
    if (cmd == "press" || cmd == "pressable") {
      if (!Need(w, 2, std::string(cmd) + " Class.Handler")) return false;
      std::vector<Bound> bound;
      if (!FindBindings(w[1], bound)) return false;
      auto it = std::find_if(bound.begin(), bound.end(), Pressable);
      if (cmd == "pressable") {
        Print(it != bound.end() ? "true" : "false");
      } else if (it != bound.end() && Running()) {
        W().QueueClick(it->button);
      }
      return true;
    }
    if (cmd == "pointer") {
      if (!Need(w, 3, "pointer down|up Class")) return false;
      if (w[1] != "down" && w[1] != "up") return Fail("pointer takes down or up");
      Target t = Resolve(w[2]);
      Object* o = t.object ? t.object : (t.components.size() == 1 ? &t.components[0]->GetObject() : nullptr);
      if (!o)
        return Fail(t.components.empty() ? "no component or object named '" + std::string(w[2]) + "'"
                                         : "'" + std::string(w[2]) + "' is ambiguous; name the object instead");
      if (Running()) W().QueuePointer(o, w[1] == "down");
      return true;
    }
    if (cmd == "key") {
      if (!Need(w, 3, "key down|up KEY")) return false;
      if (w[1] != "down" && w[1] != "up") return Fail("key takes down or up");
      Key key;
      if (!ParseKey(w[2], key)) return Fail("unknown key '" + std::string(w[2]) + "' (back or a capital letter)");
      if (Running()) W().QueueKey(key, w[1] == "down");
      return true;
    }
    if (cmd == "text") {
      if (w.size() < 2) return Fail("usage: text Class.field TEXT");
      Object* o = nullptr;
      if (!FindObject(w[1], o)) return false;
      auto* field = o->GetComponent<InputField>();
      if (!field) return Fail("'" + std::string(w[1]) + "' is not an input field");
      if (Running()) W().QueueText(field, std::string(RestAfter(line, 2)));
      return true;
    }
    if (cmd == "label" || cmd == "active" || cmd == "interactable" || cmd == "sprite" || cmd == "color") {
      if (!Need(w, 2, std::string(cmd) + " Class.field")) return false;
      Object* o = nullptr;
      if (!FindObject(w[1], o)) return false;
      if (cmd == "active") {
        Print(o->ActiveSelf() ? "true" : "false");
      } else if (cmd == "label") {
        auto* t = o->GetComponent<Text>();
        // A button's caption is the label of its first child.
        if (!t && !o->Children().empty()) t = o->Children().front()->GetComponent<Text>();
        if (!t) return Fail("'" + std::string(w[1]) + "' has no text label");
        Print(t->GetText());
      } else if (cmd == "interactable") {
        auto* b = o->GetComponent<Button>();
        if (!b) return Fail("'" + std::string(w[1]) + "' is not a button");
        Print(b->interactable ? "true" : "false");
      } else if (cmd == "sprite") {
        auto* img = o->GetComponent<Image>();
        if (!img) return Fail("'" + std::string(w[1]) + "' has no image");
        Print(img->Sprite());
      } else {
        Color c;
        if (auto* t = o->GetComponent<Text>())
          c = t->GetColor();
        else if (auto* img = o->GetComponent<Image>())
          c = img->color;
        else
          return Fail("'" + std::string(w[1]) + "' has no colour");
        Print(FloatText(c.r) + " " + FloatText(c.g) + " " + FloatText(c.b) + " " + FloatText(c.a));
      }
      return true;
    }
    if (cmd == "count") {
      if (!Need(w, 2, "count TAG")) return false;
      Print(std::to_string(W().CountWithTag(w[1])));
      return true;
    }
    if (cmd == "format" || cmd == "number") {
      if (!Need(w, 3, std::string(cmd) + (cmd == "format" ? " STYLE VALUE" : " FORM VALUE"))) return false;
      float v;
      if (!ParseFloat(w[2], v)) return Fail("'" + std::string(w[2]) + "' is not a float");
      if (cmd == "format") {
        SuffixStyle style;
        if (!ParseSuffixStyle(w[1], style))
          return Fail("unknown style '" + std::string(w[1]) +
                      "' (Price, Money, Counter, PerSecond, Power, HitPoints, Damage)");
        const FormattedNumber f = FormatLargeNumber(v, style);
        if (style == SuffixStyle::Counter)
          Print(std::string(f.text.View()) + "\t" + std::string(f.suffix));
        else
          Print(f.text.View());
      } else {
        NumberForm form;
        if (!ParseNumberForm(w[1], form))
          return Fail("unknown number form '" + std::string(w[1]) + "' (F0, F1, F2, 00, Whole, General)");
        Print(FormatNumber(v, form).View());
      }
      return true;
    }
    if (cmd == "load") {
      if (!Need(w, 2, "load INDEX|NAME")) return false;
      if (!Running()) return true;
      int index;
      if (ParseInt(w[1], index))
        W().LoadScene(index);
      else
        W().LoadScene(w[1]);
      return true;
    }
    if (cmd == "restart") {
      if (!Need(w, 1, "restart")) return false;
      host_.Restart();
      return true;
    }
    if (cmd == "ad") {
      if (!Need(w, 2, "ad ready|notready|finished|skipped|failed")) return false;
      if (!host_.ads) return Fail("this front end has no scripted advertising service");
      if (w[1] == "ready")
        host_.ads->SetReady(true);
      else if (w[1] == "notready")
        host_.ads->SetReady(false);
      else if (w[1] == "finished")
        host_.ads->Complete(AdResult::Finished);
      else if (w[1] == "skipped")
        host_.ads->Complete(AdResult::Skipped);
      else if (w[1] == "failed")
        host_.ads->Complete(AdResult::Failed);
      else
        return Fail("ad takes ready, notready, finished, skipped or failed");
      return true;
    }
    if (cmd == "hour") {
      if (!Need(w, 2, "hour H")) return false;
      int h;
      if (!ParseInt(w[1], h) || h < 0 || h > 23) return Fail("hour must be 0 to 23");
      if (!host_.clock) return Fail("this front end has no settable clock");
      host_.clock->Set(h);
      return true;
    }
    if (cmd == "draws") {
      if (w.size() < 2) return Fail("usage: draws VALUE...");
      if (!host_.random) return Fail("this front end has no scripted random source");
      for (size_t i = 1; i < w.size(); ++i) {
        float v;
        if (!ParseFloat(w[i], v)) return Fail("'" + std::string(w[i]) + "' is not a float");
        host_.random->Queue(v);
      }
      return true;
    }
    if (cmd == "log") {
      if (!Need(w, 1, "log")) return false;
      if (!host_.log) return Fail("this front end records no log");
      for (const auto& e : host_.log->Take()) Print(std::string(LogLevelName(e.level)) + ": " + e.text);
      Print(".");
      return true;
    }
    if (cmd == "sounds") {
      if (!Need(w, 1, "sounds")) return false;
      if (!host_.audio) return Fail("this front end records no sounds");
      for (const auto& s : host_.audio->Take()) Print(s);
      Print(".");
      return true;
    }
    if (cmd == "prefs") {
      if (!Need(w, 1, "prefs")) return false;
      if (!host_.prefs) return Fail("no preference store");
      host_.prefs->ForEach([&](std::string_view key, PrefValue v) {
        Print(std::string(key) +
              (v.kind == PrefKind::Int ? " int " + std::to_string(v.AsInt()) : " float " + FloatText(v.AsFloat())));
      });
      Print(".");
      return true;
    }
    if (cmd == "pref") {
      if (!Need(w, 4, "pref KEY int|float VALUE")) return false;
      if (!host_.prefs) return Fail("no preference store");
      if (w[2] == "int") {
        int32_t v;
        if (!ParseInt(w[3], v)) return Fail("'" + std::string(w[3]) + "' is not an int");
        host_.prefs->SetInt(w[1], v);
      } else if (w[2] == "float") {
        float v;
        if (!ParseFloat(w[3], v)) return Fail("'" + std::string(w[3]) + "' is not a float");
        host_.prefs->SetFloat(w[1], v);
      } else {
        return Fail("pref kind must be int or float");
      }
      return true;
    }
    if (cmd == "objects") {
      if (!Need(w, 1, "objects")) return false;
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
    std::string extraOut;
    if (host_.Extra(cmd, RestAfter(line, 1), extraOut, error_)) {
      out_.append(extraOut);
      return error_.empty();
    }
    if (!error_.empty()) return false;
    return Fail("unknown command '" + std::string(cmd) + "'");
  }

  ScriptHost& host_;
  std::string& out_;
  std::string& error_;
};

}  // namespace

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
