/*
 * Compiles formula text into a Program, a list of instructions that work on scalar and column
 * registers. Statements are compiled in order, each expression from its leaves upward, and every
 * instruction passes through Store, which reuses identical ones and hands out registers. A line of
 * another formula is compiled inline into the same Program, while a quoted reference to another
 * stock or period gets a Program of its own. The first fault is recorded by Fail and ends the
 * whole compile, since each caller passes the false result up.
 */
#include "calc/engine/Compiler.h"

#include <cstring>
#include <map>

#include <fmt/format.h>

#include "calc/engine/Functions.h"
#include "calc/lang/Attributes.h"
#include "platform/base/Color.h"
#include "calc/lang/Parser.h"

namespace calc {
namespace {

// Changes ASCII letters only, so the bytes of Chinese names pass through untouched whatever the
// locale.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// Operations that yield a single value rather than one per bar. Store gives them a scalar register
// whatever their arguments are.
bool IsScalarSource(Op op) {
  return op == Op::kConst || op == Op::kParam || op == Op::kDynaInfo || op == Op::kFinance ||
         op == Op::kCapital || op == Op::kPeriod || op == Op::kTotalBars || op == Op::kIndexDynaInfo;
}

// Operations whose value at a bar depends on bars after it.
bool LooksAhead(Op op) {
  switch (op) {
    case Op::kRefX: case Op::kRefXV: case Op::kBackSet: case Op::kLastValue: case Op::kZig: case Op::kPeak:
    case Op::kTrough: case Op::kPeakBars: case Op::kTroughBars:
      return true;
    default:
      return false;
  }
}

// Operations whose values come from the formula's call-backs.
bool IsCallbackSource(Op op) {
  return op == Op::kDynaInfo || op == Op::kFinance || op == Op::kCapital || op == Op::kIndexDynaInfo ||
         op == Op::kFromOpen || op == Op::kIndexBars || op == Op::kCrossRef;
}

// Periods of references: WEEK, MIN15 ... as the period code and multiplier of the bars.
struct NamedPeriod {
  const char* name;
  int period;
  int multiplier;
};
constexpr NamedPeriod kNamedPeriods[] = {
    {"MIN1", 3, 1},  {"MIN5", 3, 5},    {"MIN15", 3, 15},  {"MIN30", 3, 30}, {"MIN60", 3, 60}, {"DAY", 4, 1},
    {"WEEK", 4, 2},  {"MONTH", 4, 3},   {"SEASON", 4, 4},  {"YEAR", 4, 6},
};

// "SH600000" or "SZ000001" as a security id; 0 when the text is none.
uint32_t StockOfCode(std::string_view code) {
  if (code.size() != 8) return 0;
  const uint32_t market = code.substr(0, 2) == "SH" ? 0 : code.substr(0, 2) == "SZ" ? 1 : 9;
  uint32_t number = 0;
  for (char c : code.substr(2)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  if (market > 1) return 0;
  // SH600000 becomes 600000 and SZ000001 becomes 1 * 1000000 + 1 = 1000001.
  return market * 1000000u + number;
}

// Arguments of series functions that are data columns (the others are lengths and weights).
bool IsDataArg(Op op, int i) { return i < DataArgCount(op); }

// Names visible in one formula: its variables and lines, and its parameters (registers or,
// for a referenced formula, constants).
struct Scope {
  // Both maps lead to registers that are already computed, so using a variable again emits no
  // instruction. Keys are in upper case.
  std::map<std::string, Operand> names;
  std::map<std::string, Operand> params;
};

class Compiler {
 public:
  // Keeps references to input and error, so both must outlive the compiler.
  Compiler(const CompileInput& input, CompileError& error) : m_input(input), m_error(error) {}

  std::shared_ptr<const Program> Run() {
    auto program = std::make_shared<Program>();
    m_program = program.get();
    program->source = m_input.text;
    program->paramCount = static_cast<int>(m_input.paramNames.size());
    Scope scope;
    // Parameters are emitted before anything else, so each has its register even when the text
    // never uses it.
    for (std::size_t i = 0; i < m_input.paramNames.size(); ++i) {
      Operand p;
      if (!EmitOp(Op::kParam, {}, static_cast<double>(i), p)) return nullptr;
      scope.params[Upper(m_input.paramNames[i])] = p;
    }
    // With its own name at the bottom of the stack, a formula that refers to itself is found to be
    // circular.
    m_stack.push_back(Upper(m_input.selfName));
    std::vector<Statement> statements;
    if (!ParseFormula(m_input.text, statements, m_error)) return nullptr;
    if (!CompileStatements(statements, m_input.text, scope, &program->outputs)) return nullptr;
    // A formula made only of variables compiles but shows nothing, so it is refused here.
    if (program->outputs.empty() && program->drawFuncs.empty() && program->drawItems.empty()) {
      m_error = {kErrNoOutput, "公式没有输出线", 0, static_cast<int>(m_input.text.size())};
      return nullptr;
    }
    return program;
  }

 private:
  // Returns false so that a caller can record a fault and leave in one statement.
  bool Fail(int code, std::string message, int start, int end) {
    if (m_outerNode != nullptr) {  // faults inside a referenced formula point at the reference
      start = m_outerNode->start;
      end = m_outerNode->end;
      message = fmt::format("引用公式出错:{}", message);
    }
    m_error = {code, std::move(message), start, end};
    return false;
  }

  // Compiles statements into the scope; collects output lines when lines is not null.
  bool CompileStatements(const std::vector<Statement>& statements, const std::string& text, Scope& scope,
                         std::vector<OutputLine>* lines) {
    for (const Statement& st : statements) {
      if (st.expr->kind == Node::Kind::kCall) {
        if (const DrawFunctionInfo* d = FindDrawFunction(st.expr->name)) {
          if (st.kind != Statement::Kind::kExpression)
            return Fail(kErrSyntax, fmt::format("绘图函数{}不能赋给名称", d->name), st.nameStart, st.nameEnd);
          if (lines == nullptr || m_outerNode != nullptr) continue;  // figures of a referenced formula are not drawn
          if (!CompileDrawing(st, *d, text, scope)) return false;
          continue;
        }
      }
      const std::string key = Upper(st.name);
      Statement::Kind kind = st.kind;
      // The equal sign has two readings, told apart by whether the name is known at this point.
      // X=10 with a new X declares X and outputs no line; the same text after X has been defined
      // compares the two and outputs the result.
      if (kind == Statement::Kind::kEqual && IsKnownName(key, scope)) kind = Statement::Kind::kExpression;
      Operand value;
      if (kind == Statement::Kind::kExpression && st.kind == Statement::Kind::kEqual) {
        // NAME=expr with a known name reads as the comparison NAME == expr.
        Operand lhs;
        if (!CompileName(key, st.nameStart, st.nameEnd, scope, lhs)) return false;
        Operand rhs;
        if (!CompileNode(*st.expr, text, scope, rhs)) return false;
        if (!EmitOp(Op::kEq, {lhs, rhs}, 0, value)) return false;
      } else if (!CompileNode(*st.expr, text, scope, value)) {
        return false;
      }
      const bool named = kind == Statement::Kind::kOutput || kind == Statement::Kind::kVariable ||
                         kind == Statement::Kind::kEqual;
      if (named) {
        // The name is entered only after its expression is compiled, so a statement cannot use
        // itself. Only the scope is checked for duplicates: a line declared with a colon may take
        // a name of the language, and later statements then get the line, because CompileName
        // looks in the scope first.
        if (scope.names.count(key) != 0 || scope.params.count(key) != 0)
          return Fail(kErrDuplicate, fmt::format("名称'{}'重复定义", st.name), st.nameStart, st.nameEnd);
        scope.names[key] = value;
      }
      const bool output = kind == Statement::Kind::kOutput || kind == Statement::Kind::kExpression;
      if (!output || lines == nullptr) {
        if (output) scope.names.emplace("\x01" + std::to_string(m_anonymous++), value);
        continue;
      }
      OutputLine line;
      line.name = st.name;
      line.caption = text.substr(st.expr->start, st.expr->end - st.expr->start);
      line.source = value;
      line.attrStart = st.exprEnd;
      line.attrEnd = st.end;
      for (const Attribute& a : st.attrs)
        if (!ApplyAttribute(a.name, line))
          return Fail(kErrSyntax, fmt::format("未知的线型或颜色'{}'", a.name), a.start, a.end);
      lines->push_back(std::move(line));
    }
    return true;
  }

  // A drawing function or text item: its arguments become drawing lines, the attributes style
  // the first of them.
  bool CompileDrawing(const Statement& st, const DrawFunctionInfo& d, const std::string& text, Scope& scope) {
    const Node& node = *st.expr;
    const int argc = static_cast<int>(node.args.size());
    // Type 7 also needs an even number of arguments.
    if (argc < d.minArgs || argc > d.maxArgs || (d.type == 7 && argc % 2 != 0))
      return Fail(kErrArgCount, fmt::format("绘图函数{}的参数个数不对", d.name), node.start, node.end);
    // The lines of all figures share one list, so a figure is kept as a range in it. With three
    // lines already present, a figure with two value arguments gets first = 3 and end = 5; a text
    // argument adds no line.
    const int first = static_cast<int>(m_program->drawLines.size());
    std::string itemText;
    for (int i = 0; i < argc; ++i) {
      const Node& arg = *node.args[static_cast<std::size_t>(i)];
      if (i == d.textArg) {
        if (arg.kind != Node::Kind::kString)
          return Fail(kErrParam, fmt::format("绘图函数{}的第{}个参数应为文字", d.name, i + 1), arg.start, arg.end);
        itemText = arg.name;
        continue;
      }
      OutputLine line;
      line.caption = text.substr(static_cast<std::size_t>(arg.start), static_cast<std::size_t>(arg.end - arg.start));
      line.drawStyle = 0;
      if (!CompileNode(arg, text, scope, line.source)) return false;
      // Repeated arguments reuse their instructions, so the instruction limit alone would not
      // bound this list.
      if (m_program->drawLines.size() >= static_cast<std::size_t>(kMaxInstructions))
        return Fail(kErrTooComplex, "公式太复杂", node.start, node.end);
      m_program->drawLines.push_back(std::move(line));
    }
    // The reference stays valid because nothing is added to drawLines after it is taken. It needs
    // at least one line from the loop above, which rests on the argument counts in the function's
    // table entry.
    OutputLine& head = m_program->drawLines[static_cast<std::size_t>(first)];
    for (const Attribute& a : st.attrs)
      if (!ApplyAttribute(a.name, head))
        return Fail(kErrSyntax, fmt::format("未知的线型或颜色'{}'", a.name), a.start, a.end);
    // Comes after the attributes, since one of them may have set a style.
    head.drawStyle = 0;  // drawing lines are drawn by their figure only
    const int end = static_cast<int>(m_program->drawLines.size());
    if (d.type == kTextItem || d.type == kTextNumberItem) {
      m_program->drawItems.push_back({d.type, first, itemText});
    } else {
      m_program->drawFuncs.push_back({d.type, first, end, itemText});
    }
    return true;
  }

  // Must accept the same names as CompileName. A name known only there would make NAME=expr a
  // declaration instead of a comparison.
  bool IsKnownName(const std::string& key, const Scope& scope) const {
    Op op, source;
    COLORREF color;
    const MacroInfo* macro = FindMacro(key);
    return scope.names.count(key) != 0 || scope.params.count(key) != 0 || FindDataName(key, op) ||
           FindDatePart(key, op, source) || FindNamedColor(key, color) || (macro != nullptr && macro->argc == 0);
  }

  // Data names, parts of the date, named colours and argument-less functions of the language.
  bool CompileBuiltinName(const std::string& key, Operand& out, bool& found) {
    // Two results are needed: found tells whether the key is a name of the language at all, and
    // the return value whether its code could be emitted. When found is true and the result is
    // false, the fault is already recorded and must not be replaced by an unknown-name message.
    found = true;
    Op op, source;
    double value;
    COLORREF color;
    if (FindDataName(key, op, value)) return EmitOp(op, {}, value, out);
    if (FindDatePart(key, op, source)) {
      Operand column;
      // The source column goes through Store like any other, so several parts taken from the same
      // source share one column.
      return EmitOp(source, {}, 0, column) && EmitOp(op, {column}, 0, out);
    }
    if (FindNamedColor(key, color)) return EmitOp(Op::kConst, {}, static_cast<double>(color), out);
    if (const MacroInfo* macro = FindMacro(key); macro != nullptr && macro->argc == 0) return CompileMacro(*macro, {}, out);
    found = false;
    return false;
  }

  bool CompileName(const std::string& key, int start, int end, const Scope& scope, Operand& out) {
    // Variables hide parameters, and both hide the names of the language.
    if (auto it = scope.names.find(key); it != scope.names.end()) { out = it->second; return true; }
    if (auto it = scope.params.find(key); it != scope.params.end()) { out = it->second; return true; }
    bool found;
    const bool ok = CompileBuiltinName(key, out, found);
    if (found) return ok;
    if (const char* reason = RefusedReason(key)) return Fail(kErrUnknownName, reason, start, end);
    return Fail(kErrUnknownName, fmt::format("未知的函数或变量'{}'", key), start, end);
  }

  // A function of the language written over A1 .. An: its body compiled with the arguments.
  bool CompileMacro(const MacroInfo& macro, const std::vector<Operand>& args, Operand& out) {
    // The arguments arrive as registers, so each is computed once however often the body uses it.
    // The body gets a scope holding only A1 to An, which keeps the caller's variables out of it;
    // A1 is the first argument.
    std::vector<Statement> statements;
    CompileError inner;
    const std::string body = fmt::format("({})", macro.body);  // an expression, never a statement's name
    if (!ParseFormula(body, statements, inner) || statements.size() != 1) {
      return Fail(kErrSyntax, fmt::format("函数{}的定义有误", macro.name), 0, 0);
    }
    Scope scope;
    for (std::size_t i = 0; i < args.size(); ++i) scope.names["A" + std::to_string(i + 1)] = args[i];
    return CompileNode(*statements[0].expr, body, scope, out);
  }

  // Operands are compiled before the operation that uses them, so an instruction reads only
  // registers set by earlier instructions. The text is the source the node's positions refer to,
  // and it must change together with the node when another formula or a macro body is compiled.
  bool CompileNode(const Node& node, const std::string& text, Scope& scope, Operand& out) {
    switch (node.kind) {
      case Node::Kind::kNumber:
        return EmitOp(Op::kConst, {}, node.number, out);
      case Node::Kind::kString:
        return CompileCrossRef(node, out);
      case Node::Kind::kName:
        return CompileName(node.name, node.start, node.end, scope, out);
      case Node::Kind::kLineRef:
        return CompileLineRef(node, out);
      case Node::Kind::kUnary: {
        Operand a;
        if (!CompileNode(*node.args[0], text, scope, a)) return false;
        return EmitOp(node.op == Tok::kBang ? Op::kNot : Op::kNeg, {a}, 0, out);
      }
      case Node::Kind::kBinary: {
        Operand a, b;
        if (!CompileNode(*node.args[0], text, scope, a) || !CompileNode(*node.args[1], text, scope, b)) return false;
        return EmitOp(BinaryOp(node.op), {a, b}, 0, out);
      }
      case Node::Kind::kCall:
        break;
    }
    // The order of these checks decides what a called name means: drawing function, refused name,
    // order-size field, macro, then built-in function.
    if (FindDrawFunction(node.name) != nullptr)
      return Fail(kErrSyntax, fmt::format("绘图函数{}须单独成句,不能用在表达式中", node.name), node.start, node.end);
    if (const char* reason = RefusedReason(node.name)) return Fail(kErrUnknownName, reason, node.start, node.end);
    if (node.name == "L2_VOL" || node.name == "L2_AMO") return CompileClassField(node, out);
    if (const MacroInfo* macro = FindMacro(node.name)) {
      if (static_cast<int>(node.args.size()) != macro->argc)
        return Fail(kErrArgCount, fmt::format("函数{}的参数个数不对,应为{}个", macro->name, macro->argc), node.start,
                    node.end);
      std::vector<Operand> args;
      for (const auto& arg : node.args) {
        Operand a;
        if (!CompileNode(*arg, text, scope, a)) return false;
        args.push_back(a);
      }
      return CompileMacro(*macro, args, out);
    }
    const FunctionInfo* f = FindFunction(node.name);
    if (f == nullptr) {
      // A name of the language written with empty parentheses reads as the bare name.
      if (node.args.empty()) {
        bool found;
        const bool ok = CompileBuiltinName(node.name, out, found);
        if (found) return ok;
      }
      return Fail(kErrUnknownName, fmt::format("未知的函数'{}'", node.name), node.start, node.end);
    }
    const int argc = static_cast<int>(node.args.size());
    if (argc < f->minArgs || argc > f->maxArgs)
      return Fail(kErrArgCount, fmt::format("函数{}的参数个数不对,应为{}个", f->name, f->minArgs), node.start,
                  node.end);
    std::vector<Operand> args;
    for (int i = 0; i < argc; ++i) {
      const Node& argNode = *node.args[static_cast<std::size_t>(i)];
      Operand a;
      // Only a literal selects a field: a first argument of 3 stands for the close. A parameter
      // whose value is 3 goes through CompileNode instead and is used as the data itself.
      if ((f->op == Op::kPeakBars || f->op == Op::kTroughBars || f->op == Op::kZig || f->op == Op::kPeak ||
           f->op == Op::kTrough) && i == 0 &&
          argNode.kind == Node::Kind::kNumber && argNode.number >= 0 && argNode.number <= 3) {
        // PEAKBARS(K,N,M): K 0..3 selects open, high, low or close.
        static constexpr Op kFields[] = {Op::kOpen, Op::kHigh, Op::kLow, Op::kClose};
        if (!EmitOp(kFields[static_cast<int>(argNode.number)], {}, 0, a)) return false;
      } else if (!CompileNode(argNode, text, scope, a)) {
        return false;
      }
      // The test is on the kind of register, not on the way the argument is written. M1+1 passes
      // because arithmetic on scalars stays scalar, while anything computed from the closes is
      // refused.
      if (f->scalarArgs && a.column)
        return Fail(kErrParam, fmt::format("函数{}的参数须为常数", f->name), argNode.start, argNode.end);
      args.push_back(a);
    }
    if (f->op == Op::kSar || f->op == Op::kSarTurn) {
      // SAR(N, S, M) over the high and low.
      Operand high, low;
      if (!EmitOp(Op::kHigh, {}, 0, high) || !EmitOp(Op::kLow, {}, 0, low)) return false;
      // The two columns go in front, so the arguments written in the formula move up to start at
      // operand 2.
      args.insert(args.begin(), {high, low});
    }
    if (f->op == Op::kDynaInfo || f->op == Op::kFinance) {
      // The item number is taken at run time from the scalar register.
      Instr in;
      in.op = f->op;
      in.arg[0] = args[0];
      in.argc = 1;
      return Store(in, out);
    }
    return EmitOp(f->op, args, 0, out);
  }

  // L2_VOL(N, M) / L2_AMO(N, M): the volume or amount of order-size class N (0..3) on the buying
  // (M = 0) or selling (M = 1) side.
  bool CompileClassField(const Node& node, Operand& out) {
    if (node.args.size() != 2)
      return Fail(kErrArgCount, fmt::format("函数{}的参数个数不对,应为2个", node.name), node.start, node.end);
    const Node& n = *node.args[0];
    const Node& m = *node.args[1];
    // Both arguments must be literals because the field number is fixed at compile time.
    if (n.kind != Node::Kind::kNumber || m.kind != Node::Kind::kNumber || n.number < 0 || n.number > 3 ||
        (m.number != 0 && m.number != 1))
      return Fail(kErrParam, fmt::format("函数{}的参数应为级别0-3和方向0(买)或1(卖)", node.name), node.start, node.end);
    // L2_AMO(3, 1) gives group 2 + 1 = 3 and field kFieldClass + 3 * 4 + 3, which is kFieldClass +
    // 15; L2_VOL(0, 0) gives kFieldClass itself.
    const int group = (node.name == "L2_AMO" ? 2 : 0) + static_cast<int>(m.number);
    return EmitOp(Op::kBarExtra, {}, kFieldClass + group * 4 + static_cast<int>(n.number), out);
  }

  static Op BinaryOp(Tok t) {
    switch (t) {
      case Tok::kPlus: return Op::kAdd;
      case Tok::kMinus: return Op::kSub;
      case Tok::kStar: return Op::kMul;
      case Tok::kSlash: return Op::kDiv;
      case Tok::kLt: return Op::kLt;
      case Tok::kLe: return Op::kLe;
      case Tok::kGt: return Op::kGt;
      case Tok::kGe: return Op::kGe;
      case Tok::kNe: return Op::kNe;
      case Tok::kAndAnd: return Op::kAnd;
      case Tok::kOrOr: return Op::kOr;
      // Any token not listed above compiles as equality, so a new operator needs its own case
      // here.
      default: return Op::kEq;
    }
  }

  // A quoted reference: [SH600000$]NAME or FORMULA.LINE[#PERIOD], its line computed over the
  // bars of that stock or period through the call-backs and taken for each of our bars.
  bool CompileCrossRef(const Node& node, Operand& out) {
    const std::string text = Upper(node.name);
    // Strings have no value in an expression; without a stock or period mark this is plain text.
    if (text.find_first_of("#$") == std::string::npos)
      return Fail(kErrSyntax, "此处不能使用字符串", node.start, node.end);
    auto bad = [&] {
      return Fail(kErrReference, fmt::format("引用'{}'应写作\"指标.线#周期\"或\"SH000001$CLOSE\"", node.name),
                  node.start, node.end);
    };
    // The reference is cut from the outside in. SH600000$MACD.DIF#WEEK gives stock 600000, then
    // period 4 with multiplier 2, and leaves MACD.DIF as formula and line.
    std::string_view ref = text;
    CrossRef cross;
    bool stockGiven = false;
    if (const auto dollar = ref.find('$'); dollar != std::string_view::npos) {
      cross.stock = StockOfCode(ref.substr(0, dollar));
      if (cross.stock == 0) return bad();
      stockGiven = true;
      ref = ref.substr(dollar + 1);
    }
    if (const auto hash = ref.find('#'); hash != std::string_view::npos) {
      const std::string_view name = ref.substr(hash + 1);
      bool known = false;
      for (const NamedPeriod& p : kNamedPeriods) {
        if (name == p.name) {
          cross.period = p.period;
          cross.multiplier = p.multiplier;
          known = true;
        }
      }
      if (!known) return Fail(kErrReference, fmt::format("未知的周期'{}'", name), node.start, node.end);
      ref = ref.substr(0, hash);
    }
    // At least one of stock and period must be given.
    if (ref.empty() || (!stockGiven && cross.period == 0)) return bad();
    // Each reference runs its formula over other bars once per run: their number and nesting
    // are kept small so that a run stays bounded.
    if (auto seen = m_crossSeen.find(text); seen != m_crossSeen.end())
      return EmitOp(Op::kCrossRef, {}, static_cast<double>(seen->second), out);
    if (m_input.depth >= kMaxCrossDepth)
      return Fail(kErrReference, "引用其他周期或股票的公式不能再引用其他周期或股票", node.start, node.end);
    if (m_program->crossRefs.size() >= kMaxCrossRefs)
      return Fail(kErrTooComplex, "引用其他周期或股票的数据太多", node.start, node.end);
    CompileInput sub;
    sub.resolver = m_input.resolver;
    // The nested compile starts with a name stack of its own, so the check for circular references
    // below sees only this compile. The depth count is what ends a chain that runs through several
    // compiles.
    sub.depth = m_input.depth + 1;
    std::string line = "X";
    if (const auto dot = ref.find('.'); dot != std::string_view::npos) {
      const std::string formula(ref.substr(0, dot));
      line = std::string(ref.substr(dot + 1));
      for (const std::string& name : m_stack)
        if (name == formula) return Fail(kErrReference, fmt::format("公式'{}'循环引用", formula), node.start, node.end);
      FormulaSource source;
      if (!m_input.resolver || !m_input.resolver(formula, source))
        return Fail(kErrReference, fmt::format("找不到公式'{}'", formula), node.start, node.end);
      sub.text = source.text;
      sub.selfName = formula;
      for (const auto& [name, value] : source.params) {
        // Names go to the nested compile and values to the reference, in the same order. The
        // nested program finds a parameter by its position, so the two lists must stay in step.
        sub.paramNames.push_back(name);
        cross.params.push_back(value);
      }
    } else {
      // Without a dot the rest is an expression: SH600000$CLOSE is compiled as X:CLOSE; and its
      // line X is taken.
      sub.text = fmt::format("X:{};", ref);
    }
    CompileError inner;
    cross.program = CompileFormula(sub, inner);
    if (!cross.program) return Fail(inner.code, fmt::format("引用'{}'出错:{}", node.name, inner.message), node.start, node.end);
    cross.line = -1;
    for (std::size_t k = 0; k < cross.program->outputs.size(); ++k)
      if (Upper(cross.program->outputs[k].name) == line) cross.line = static_cast<int>(k);
    if (cross.line < 0)
      return Fail(kErrReference, fmt::format("引用'{}'没有输出线'{}'", node.name, line), node.start, node.end);
    // The size before the insertion is the index the new entry gets. It is recorded only once the
    // reference has compiled, so seen entries always have a program and a line.
    m_crossSeen[text] = static_cast<int>(m_program->crossRefs.size());
    m_program->crossRefs.push_back(std::move(cross));
    return EmitOp(Op::kCrossRef, {}, static_cast<double>(m_program->crossRefs.size() - 1), out);
  }

  // MACD.DIF: compiles the referenced formula inline, its parameters as constants.
  bool CompileLineRef(const Node& node, Operand& out) {
    // The formula's own name takes the first place on the stack, so this test allows
    // kMaxReferenceDepth levels of references below it.
    if (static_cast<int>(m_stack.size()) > kMaxReferenceDepth)
      return Fail(kErrReference, "公式引用层次太深", node.start, node.end);
    for (const std::string& name : m_stack)
      if (name == node.name) return Fail(kErrReference, fmt::format("公式'{}'循环引用", node.name), node.start, node.end);
    // Each referenced formula is compiled once per compile, whatever the number of references.
    if (auto cached = m_references.find(node.name); cached != m_references.end())
      return PickLine(cached->second, node, out);
    FormulaSource source;
    if (!m_input.resolver || !m_input.resolver(node.name, source))
      return Fail(kErrReference, fmt::format("找不到公式'{}'", node.name), node.start, node.end);
    std::vector<Statement> statements;
    CompileError inner;
    const Node* savedOuter = m_outerNode;
    // Only the outermost reference is kept, because faults must be shown at a place in the text
    // being compiled, and inner nodes have positions in other texts.
    if (m_outerNode == nullptr) m_outerNode = &node;
    if (!ParseFormula(source.text, statements, inner)) {
      m_outerNode = savedOuter;
      return Fail(inner.code, inner.message, 0, 0);
    }
    Scope scope;
    for (const auto& [name, value] : source.params) {
      Operand p;
      // Constants rather than kParam, whose number would select a parameter of the formula being
      // compiled and not of the referenced one.
      if (!EmitOp(Op::kConst, {}, value, p)) return false;
      scope.params[Upper(name)] = p;
    }
    std::vector<OutputLine> lines;
    m_stack.push_back(node.name);
    // The fresh scope keeps the names of the two formulas apart. The lines are collected locally,
    // so they can be picked from but do not become outputs of this program.
    const bool ok = CompileStatements(statements, source.text, scope, &lines);
    m_stack.pop_back();
    if (!ok) {
      m_outerNode = savedOuter;
      return false;
    }
    m_outerNode = savedOuter;
    auto& compiled = m_references[node.name];
    for (const OutputLine& line : lines) compiled.emplace_back(Upper(line.name), line.source);
    return PickLine(compiled, node, out);
  }

  bool PickLine(const std::vector<std::pair<std::string, Operand>>& lines, const Node& node, Operand& out) {
    for (const auto& [name, source] : lines) {
      // Stored line names are in upper case, so node.line has to be as well for a match.
      if (name == node.line) {
        out = source;
        return true;
      }
    }
    return Fail(kErrReference, fmt::format("公式'{}'没有输出线'{}'", node.name, node.line), node.start, node.end);
  }

  bool EmitOp(Op op, std::vector<Operand> args, double value, Operand& out) {
    Instr in;
    in.op = op;
    in.value = value;
    const bool series = !IsScalarSource(op) && !IsElementwise(op) && !IsColumnSource(op);
    for (std::size_t i = 0; i < args.size(); ++i) {
      Operand a = args[i];
      // A series function reads its data bar by bar, so a scalar given as data is first spread
      // into a column. Lengths and weights stay scalar, and elementwise operations take scalars
      // and columns mixed.
      if (series && !a.column && IsDataArg(op, static_cast<int>(i))) {
        Instr b;
        b.op = Op::kBroadcast;
        b.arg[0] = a;
        b.argc = 1;
        if (!Store(b, a)) return false;
      }
      in.arg[i] = a;
    }
    in.argc = static_cast<int>(args.size());
    return Store(in, out);
  }

  // Emits the instruction unless an identical one exists; sets its output register.
  bool Store(Instr in, Operand& out) {
    // The key holds the operation, the bytes of the value and the operands in order. In the RSI
    // formula CLOSE-LC appears six times but is computed once, while A+B and B+A remain two
    // instructions.
    std::string key(reinterpret_cast<const char*>(&in.op), sizeof in.op);
    key.append(reinterpret_cast<const char*>(&in.value), sizeof in.value);
    for (int i = 0; i < in.argc; ++i) {
      // The two kinds of register are numbered separately, so column 2 and scalar 2 need different
      // keys.
      key += in.arg[i].column ? 'c' : 's';
      key.append(reinterpret_cast<const char*>(&in.arg[i].index), sizeof(int));
    }
    if (auto it = m_seen.find(key); it != m_seen.end()) {
      out = it->second;
      return true;
    }
    // Checked after the lookup, so reusing an instruction never fails.
    if (static_cast<int>(m_program->code.size()) >= kMaxInstructions)
      return Fail(kErrTooComplex, "公式太复杂", 0, static_cast<int>(m_input.text.size()));
    bool column;
    if (IsScalarSource(in.op)) {
      column = false;
    } else if (IsElementwise(in.op)) {
      column = false;
      // One column among the operands makes the result a column; an elementwise operation on
      // scalars alone gives a scalar, which can still serve as a length.
      for (int i = 0; i < in.argc; ++i) column = column || in.arg[i].column;
    } else {
      column = true;
    }
    in.out = {column, column ? m_program->columnCount++ : m_program->scalarCount++};
    // The mark spreads from operands to results: a sum is fed by a call-back when either side is.
    // Operands were stored earlier, so their marks exist. One entry is pushed for each new
    // register, which keeps both lists indexed by register number.
    bool fed = IsCallbackSource(in.op);
    for (int i = 0; i < in.argc; ++i)
      fed = fed || (in.arg[i].column ? m_program->fedByCallback[static_cast<std::size_t>(in.arg[i].index)]
                                     : m_scalarFed[static_cast<std::size_t>(in.arg[i].index)]);
    (column ? m_program->fedByCallback : m_scalarFed).push_back(fed ? 1 : 0);
    // One such operation marks the whole program for good.
    m_program->looksAhead = m_program->looksAhead || LooksAhead(in.op);
    m_program->code.push_back(in);
    m_seen[key] = in.out;
    out = in.out;
    return true;
  }

  const CompileInput& m_input;
  CompileError& m_error;
  // Owned by the shared pointer in Run and used only while Run is working.
  Program* m_program = nullptr;
  // Instruction key to its output register; see Store.
  std::map<std::string, Operand> m_seen;
  // Formula name to its output lines, each an upper-case name with its register.
  std::map<std::string, std::vector<std::pair<std::string, Operand>>> m_references;
  // The formulas now being compiled, outermost first.
  std::vector<std::string> m_stack;
  // The outermost inline reference being compiled, or null while in the formula's own text.
  const Node* m_outerNode = nullptr;
  int m_anonymous = 0;
  std::vector<uint8_t> m_scalarFed;  // per scalar register, as Program::fedByCallback
  std::map<std::string, int> m_crossSeen;  // reference text -> its index in Program::crossRefs
};

}  // namespace

// Each call uses a new Compiler, so registers and caches never carry over between formulas. The
// result is null on failure.
std::shared_ptr<const Program> CompileFormula(const CompileInput& input, CompileError& error) {
  return Compiler(input, error).Run();
}

}  // namespace calc
