#include "calc/engine/Compiler.h"

#include <cstring>
#include <map>

#include <fmt/format.h>

#include "calc/engine/Functions.h"
#include "calc/lang/Attributes.h"
#include "calc/lang/Parser.h"

namespace calc {
namespace {

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

bool IsScalarSource(Op op) {
  return op == Op::kConst || op == Op::kParam || op == Op::kDynaInfo || op == Op::kFinance ||
         op == Op::kCapital || op == Op::kPeriod;
}

// Arguments of series functions that are data columns (the others are lengths and weights).
bool IsDataArg(Op op, int i) {
  if (i == 0) return true;
  return i == 1 && (op == Op::kCross || op == Op::kLongCross);
}

// Names visible in one formula: its variables and lines, and its parameters (registers or,
// for a referenced formula, constants).
struct Scope {
  std::map<std::string, Operand> names;
  std::map<std::string, Operand> params;
};

class Compiler {
 public:
  Compiler(const CompileInput& input, CompileError& error) : input_(input), error_(error) {}

  std::shared_ptr<const Program> Run() {
    auto program = std::make_shared<Program>();
    program_ = program.get();
    program->source = input_.text;
    program->paramCount = static_cast<int>(input_.paramNames.size());
    Scope scope;
    for (std::size_t i = 0; i < input_.paramNames.size(); ++i) {
      Operand p;
      if (!EmitOp(Op::kParam, {}, static_cast<double>(i), p)) return nullptr;
      scope.params[Upper(input_.paramNames[i])] = p;
    }
    stack_.push_back(Upper(input_.selfName));
    std::vector<Statement> statements;
    if (!ParseFormula(input_.text, statements, error_)) return nullptr;
    if (!CompileStatements(statements, input_.text, scope, &program->outputs)) return nullptr;
    if (program->outputs.empty()) {
      error_ = {kErrNoOutput, "公式没有输出线", 0, static_cast<int>(input_.text.size())};
      return nullptr;
    }
    return program;
  }

 private:
  bool Fail(int code, std::string message, int start, int end) {
    if (outerNode_ != nullptr) {  // faults inside a referenced formula point at the reference
      start = outerNode_->start;
      end = outerNode_->end;
      message = fmt::format("引用公式出错:{}", message);
    }
    error_ = {code, std::move(message), start, end};
    return false;
  }

  // Compiles statements into the scope; collects output lines when lines is not null.
  bool CompileStatements(const std::vector<Statement>& statements, const std::string& text, Scope& scope,
                         std::vector<OutputLine>* lines) {
    for (const Statement& st : statements) {
      const std::string key = Upper(st.name);
      Statement::Kind kind = st.kind;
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
        if (scope.names.count(key) != 0 || scope.params.count(key) != 0)
          return Fail(kErrDuplicate, fmt::format("名称'{}'重复定义", st.name), st.nameStart, st.nameEnd);
        scope.names[key] = value;
      }
      const bool output = kind == Statement::Kind::kOutput || kind == Statement::Kind::kExpression;
      if (!output || lines == nullptr) {
        if (output) scope.names.emplace("\x01" + std::to_string(anonymous_++), value);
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

  bool IsKnownName(const std::string& key, const Scope& scope) const {
    Op op;
    return scope.names.count(key) != 0 || scope.params.count(key) != 0 || FindDataName(key, op);
  }

  bool CompileName(const std::string& key, int start, int end, const Scope& scope, Operand& out) {
    if (auto it = scope.names.find(key); it != scope.names.end()) { out = it->second; return true; }
    if (auto it = scope.params.find(key); it != scope.params.end()) { out = it->second; return true; }
    Op op;
    if (FindDataName(key, op)) return EmitOp(op, {}, 0, out);
    return Fail(kErrUnknownName, fmt::format("未知的函数或变量'{}'", key), start, end);
  }

  bool CompileNode(const Node& node, const std::string& text, Scope& scope, Operand& out) {
    switch (node.kind) {
      case Node::Kind::kNumber:
        return EmitOp(Op::kConst, {}, node.number, out);
      case Node::Kind::kString:
        return Fail(kErrSyntax, "此处不能使用字符串", node.start, node.end);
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
    const FunctionInfo* f = FindFunction(node.name);
    if (f == nullptr) {
      Op op;
      if (node.args.empty() && FindDataName(node.name, op)) return EmitOp(op, {}, 0, out);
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
      if ((f->op == Op::kPeakBars || f->op == Op::kTroughBars) && i == 0 &&
          argNode.kind == Node::Kind::kNumber && argNode.number >= 0 && argNode.number <= 3) {
        // PEAKBARS(K,N,M): K 0..3 selects open, high, low or close.
        static constexpr Op kFields[] = {Op::kOpen, Op::kHigh, Op::kLow, Op::kClose};
        if (!EmitOp(kFields[static_cast<int>(argNode.number)], {}, 0, a)) return false;
      } else if (!CompileNode(argNode, text, scope, a)) {
        return false;
      }
      if (f->scalarArgs && a.column)
        return Fail(kErrParam, fmt::format("函数{}的参数须为常数", f->name), argNode.start, argNode.end);
      args.push_back(a);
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
      default: return Op::kEq;
    }
  }

  // MACD.DIF: compiles the referenced formula inline, its parameters as constants.
  bool CompileLineRef(const Node& node, Operand& out) {
    if (static_cast<int>(stack_.size()) > kMaxReferenceDepth)
      return Fail(kErrReference, "公式引用层次太深", node.start, node.end);
    for (const std::string& name : stack_)
      if (name == node.name) return Fail(kErrReference, fmt::format("公式'{}'循环引用", node.name), node.start, node.end);
    // Each referenced formula is compiled once per compile, whatever the number of references.
    if (auto cached = references_.find(node.name); cached != references_.end())
      return PickLine(cached->second, node, out);
    FormulaSource source;
    if (!input_.resolver || !input_.resolver(node.name, source))
      return Fail(kErrReference, fmt::format("找不到公式'{}'", node.name), node.start, node.end);
    std::vector<Statement> statements;
    CompileError inner;
    const Node* savedOuter = outerNode_;
    if (outerNode_ == nullptr) outerNode_ = &node;
    if (!ParseFormula(source.text, statements, inner)) {
      outerNode_ = savedOuter;
      return Fail(inner.code, inner.message, 0, 0);
    }
    Scope scope;
    for (const auto& [name, value] : source.params) {
      Operand p;
      if (!EmitOp(Op::kConst, {}, value, p)) return false;
      scope.params[Upper(name)] = p;
    }
    std::vector<OutputLine> lines;
    stack_.push_back(node.name);
    const bool ok = CompileStatements(statements, source.text, scope, &lines);
    stack_.pop_back();
    if (!ok) {
      outerNode_ = savedOuter;
      return false;
    }
    outerNode_ = savedOuter;
    auto& compiled = references_[node.name];
    for (const OutputLine& line : lines) compiled.emplace_back(Upper(line.name), line.source);
    return PickLine(compiled, node, out);
  }

  bool PickLine(const std::vector<std::pair<std::string, Operand>>& lines, const Node& node, Operand& out) {
    for (const auto& [name, source] : lines) {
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
    const bool series = !IsScalarSource(op) && !IsElementwise(op) && !(op >= Op::kOpen && op <= Op::kBroadcast);
    for (std::size_t i = 0; i < args.size(); ++i) {
      Operand a = args[i];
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
    std::string key(reinterpret_cast<const char*>(&in.op), sizeof in.op);
    key.append(reinterpret_cast<const char*>(&in.value), sizeof in.value);
    for (int i = 0; i < in.argc; ++i) {
      key += in.arg[i].column ? 'c' : 's';
      key.append(reinterpret_cast<const char*>(&in.arg[i].index), sizeof(int));
    }
    if (auto it = seen_.find(key); it != seen_.end()) {
      out = it->second;
      return true;
    }
    if (static_cast<int>(program_->code.size()) >= kMaxInstructions)
      return Fail(kErrTooComplex, "公式太复杂", 0, static_cast<int>(input_.text.size()));
    bool column;
    if (IsScalarSource(in.op)) {
      column = false;
    } else if (IsElementwise(in.op)) {
      column = false;
      for (int i = 0; i < in.argc; ++i) column = column || in.arg[i].column;
    } else {
      column = true;
    }
    in.out = {column, column ? program_->columnCount++ : program_->scalarCount++};
    program_->code.push_back(in);
    seen_[key] = in.out;
    out = in.out;
    return true;
  }

  const CompileInput& input_;
  CompileError& error_;
  Program* program_ = nullptr;
  std::map<std::string, Operand> seen_;
  std::map<std::string, std::vector<std::pair<std::string, Operand>>> references_;
  std::vector<std::string> stack_;
  const Node* outerNode_ = nullptr;
  int anonymous_ = 0;
};

}  // namespace

std::shared_ptr<const Program> CompileFormula(const CompileInput& input, CompileError& error) {
  return Compiler(input, error).Run();
}

}  // namespace calc
