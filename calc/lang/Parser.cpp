/*
 * Builds statements with expression trees from formula text by recursive descent. ParseFormula
 * checks the length, has the text tokenized and hands the tokens to a Parser, whose Run loops over
 * the statements; ParseExpr, ParseUnary and ParsePrimary call one another for the expressions.
 * They share the token position and the depth and node counters. A false return means the error is
 * already filled, and callers pass it straight up.
 */
#include "calc/lang/Parser.h"

#include <algorithm>

#include <fmt/format.h>

namespace calc {
namespace {

class Parser {
 public:
  Parser(std::string_view source, std::vector<Token> tokens, CompileError& error)
      : m_source(source), m_tokens(std::move(tokens)), m_error(error) {}

  // Statements read before a fault stay in out, so its content is complete only when the result is
  // true. Empty statements are skipped: A;;B gives two.
  bool Run(std::vector<Statement>& out) {
    while (Peek().kind != Tok::kEnd) {
      if (Peek().kind == Tok::kSemicolon) { ++m_pos; continue; }
      Statement st;
      if (!ParseStatement(st)) return false;
      out.push_back(std::move(st));
      if (Peek().kind == Tok::kSemicolon) { ++m_pos; continue; }
      if (Peek().kind != Tok::kEnd) return Fail(kErrSyntax, "缺少分号';'", Peek());
    }
    return true;
  }

 private:
  // Looking past the end gives the last token, which Tokenize makes kEnd, so lookahead needs no
  // bounds test.
  const Token& Peek(int ahead = 0) const {
    const std::size_t i = m_pos + static_cast<std::size_t>(ahead);
    return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
  }
  const Token& Take() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }

  bool Fail(int code, std::string message, const Token& at) {
    m_error = {code, std::move(message), at.start, at.end > at.start ? at.end : at.start};
    return false;
  }
  bool Unexpected(const Token& t) {
    if (t.kind == Tok::kEnd) return Fail(kErrSyntax, "公式不完整,缺少表达式", t);
    return Fail(kErrSyntax, fmt::format("语法错误:'{}'", m_source.substr(t.start, t.end - t.start)), t);
  }

  bool ParseStatement(Statement& st) {
    const Token& first = Peek();
    st.start = first.start;
    if (first.kind == Tok::kIdent) {
      // The second token decides the form. A=B is a kEqual statement whose expression is just B,
      // while '==' is not in the list, so A==B is parsed whole as an unnamed line.
      const Tok next = Peek(1).kind;
      if (next == Tok::kColon || next == Tok::kAssign || next == Tok::kEq) {
        st.kind = next == Tok::kColon ? Statement::Kind::kOutput
                  : next == Tok::kAssign ? Statement::Kind::kVariable
                                         : Statement::Kind::kEqual;
        // Taken from the source because the token's text is upper-cased; the name keeps its
        // spelling.
        st.name.assign(m_source.substr(first.start, first.end - first.start));
        st.nameStart = first.start;
        st.nameEnd = first.end;
        m_pos += 2;
      }
    }
    if (!ParseExpr(st.expr, 0)) return false;
    st.exprEnd = st.expr->end;
    st.end = st.exprEnd;
    while (Peek().kind == Tok::kComma) {
      ++m_pos;
      const Token& a = Peek();
      if (a.kind != Tok::kIdent) return Fail(kErrSyntax, "逗号后应为线型或颜色", a);
      // Just the shape is checked here; a word that is no attribute passes the parser.
      st.attrs.push_back({a.text, a.start, a.end});
      st.end = a.end;
      ++m_pos;
    }
    return true;
  }

  std::unique_ptr<Node> Make(Node::Kind kind, int start, int end) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->start = start;
    n->end = end;
    ++m_nodes;
    return n;
  }

  // A higher value binds tighter, and 0 means no operator, which ends the expression. AND and OR
  // arrive as identifiers and are told apart by their text.
  static int Precedence(const Token& t) {
    switch (t.kind) {
      case Tok::kOrOr: return 1;
      case Tok::kAndAnd: return 2;
      case Tok::kEq: case Tok::kEqEq: case Tok::kNe:
      case Tok::kLt: case Tok::kLe: case Tok::kGt: case Tok::kGe: return 3;
      case Tok::kPlus: case Tok::kMinus: return 4;
      case Tok::kStar: case Tok::kSlash: return 5;
      case Tok::kIdent:
        if (t.text == "OR") return 1;
        if (t.text == "AND") return 2;
        return 0;
      default: return 0;
    }
  }
  static Tok OperatorOf(const Token& t) {
    if (t.kind == Tok::kIdent) return t.text == "OR" ? Tok::kOrOr : Tok::kAndAnd;
    // Inside an expression a single '=' compares, so both spellings give the same node operator.
    if (t.kind == Tok::kEq) return Tok::kEqEq;
    return t.kind;
  }

  // Precedence climbing; every operator is left-associative.
  bool ParseExpr(std::unique_ptr<Node>& out, int minPrec) {
    if (++m_depth > kMaxNesting || m_nodes > kMaxNodes) return Fail(kErrTooComplex, "公式太复杂", Peek());
    std::unique_ptr<Node> lhs;
    if (!ParseUnary(lhs)) return false;
    for (;;) {
      const Token& t = Peek();
      const int prec = Precedence(t);
      // Stopping at equal precedence makes operators left-associative. In A-B-C the right side of
      // the first '-' is parsed with minPrec 4, meets the second '-' of precedence 4 and returns
      // B, which gives (A-B)-C. In A-B*C the '*' has precedence 5 and is drawn into the right
      // side.
      if (prec == 0 || prec <= minPrec) break;
      ++m_pos;
      std::unique_ptr<Node> rhs;
      if (!ParseExpr(rhs, prec)) return false;
      auto bin = Make(Node::Kind::kBinary, lhs->start, rhs->end);
      bin->op = OperatorOf(t);
      bin->depth = 1 + std::max(lhs->depth, rhs->depth);
      // A chain such as A+A+A adds a tree level per operator without nesting any deeper here, so
      // the height of the tree needs its own limit.
      if (bin->depth > kMaxTreeDepth) return Fail(kErrTooComplex, "公式太复杂", t);
      bin->args.push_back(std::move(lhs));
      bin->args.push_back(std::move(rhs));
      lhs = std::move(bin);
    }
    // Lowered on success only; a failure ends the whole parse, so the counter is not used again.
    --m_depth;
    out = std::move(lhs);
    return true;
  }

  bool ParseUnary(std::unique_ptr<Node>& out) {
    const Token& t = Peek();
    // NOT followed by '(' is left to ParsePrimary as an ordinary call, so NOT(A)>1 compares the
    // result of the call.
    const bool isNot = t.kind == Tok::kBang ||
                       (t.kind == Tok::kIdent && t.text == "NOT" && Peek(1).kind != Tok::kLParen);
    if (t.kind == Tok::kMinus || t.kind == Tok::kPlus || isNot) {
      ++m_pos;
      if (++m_depth > kMaxNesting) return Fail(kErrTooComplex, "公式太复杂", t);
      // The word NOT takes a whole comparison (NOT C>1 is NOT(C>1)); '!' and '-' bind tightly.
      std::unique_ptr<Node> operand;
      const bool wordNot = t.kind == Tok::kIdent;
      // minPrec 2 lets in comparisons and arithmetic and stops at AND and OR: NOT A>1 AND B
      // becomes (NOT A>1) AND B. The signs take just the next unary operand, so -A*B is (-A)*B.
      if (wordNot ? !ParseExpr(operand, 2) : !ParseUnary(operand)) return false;
      --m_depth;
      if (t.kind == Tok::kPlus) { out = std::move(operand); return true; }
      auto u = Make(Node::Kind::kUnary, t.start, operand->end);
      u->op = isNot ? Tok::kBang : Tok::kMinus;
      u->depth = operand->depth + 1;
      if (u->depth > kMaxTreeDepth) return Fail(kErrTooComplex, "公式太复杂", t);
      u->args.push_back(std::move(operand));
      out = std::move(u);
      return true;
    }
    return ParsePrimary(out);
  }

  bool ParsePrimary(std::unique_ptr<Node>& out) {
    const Token t = Take();
    switch (t.kind) {
      case Tok::kNumber:
        out = Make(Node::Kind::kNumber, t.start, t.end);
        out->number = t.number;
        return true;
      case Tok::kString:
        out = Make(Node::Kind::kString, t.start, t.end);
        out->name = t.text;
        return true;
      case Tok::kLParen: {
        // Parentheses get no node of their own; the inner tree is handed on as it is.
        if (!ParseExpr(out, 0)) return false;
        if (Peek().kind != Tok::kRParen) return Fail(kErrSyntax, "缺少右括号')'", Peek());
        ++m_pos;
        return true;
      }
      case Tok::kIdent:
        break;
      default:
        --m_pos;
        return Unexpected(t);
    }
    if (Peek().kind == Tok::kDot && Peek(1).kind == Tok::kIdent) {
      const Token& line = Peek(1);
      out = Make(Node::Kind::kLineRef, t.start, line.end);
      out->name = t.text;
      out->line = line.text;
      m_pos += 2;
      return true;
    }
    if (Peek().kind != Tok::kLParen) {
      out = Make(Node::Kind::kName, t.start, t.end);
      out->name = t.text;
      return true;
    }
    ++m_pos;
    auto call = Make(Node::Kind::kCall, t.start, t.end);
    call->name = t.text;
    // An empty argument list is allowed, but after a comma another expression has to follow.
    if (Peek().kind != Tok::kRParen) {
      for (;;) {
        std::unique_ptr<Node> arg;
        if (!ParseExpr(arg, 0)) return false;
        call->depth = std::max(call->depth, arg->depth + 1);
        if (call->depth > kMaxTreeDepth) return Fail(kErrTooComplex, "公式太复杂", t);
        call->args.push_back(std::move(arg));
        if (Peek().kind == Tok::kComma) { ++m_pos; continue; }
        break;
      }
    }
    if (Peek().kind != Tok::kRParen) return Fail(kErrSyntax, "缺少右括号')'", Peek());
    call->end = Take().end;
    out = std::move(call);
    return true;
  }

  // A view, so the source text must outlive the parser.
  std::string_view m_source;
  std::vector<Token> m_tokens;
  CompileError& m_error;
  std::size_t m_pos = 0;
  // Counts open ParseExpr calls and prefix operators, not the height of the tree.
  int m_depth = 0;
  int m_nodes = 0;
};

}  // namespace

bool ParseFormula(std::string_view source, std::vector<Statement>& out, CompileError& error) {
  // Tested before tokenizing, which also keeps byte positions well within int.
  if (source.size() > static_cast<std::size_t>(kMaxFormulaBytes)) {
    error = {kErrTooComplex, "公式太长", 0, static_cast<int>(source.size())};
    return false;
  }
  std::vector<Token> tokens;
  if (!Tokenize(source, tokens, error)) return false;
  return Parser(source, std::move(tokens), error).Run(out);
}

}  // namespace calc
