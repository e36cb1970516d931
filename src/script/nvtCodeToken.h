// One glyph code of a kerning table line, read as its bytes arrive.
#pragma once

// Leading blanks and one sign are allowed, the leading digits count, anything
// else ends the number (a token without digits gives 0). Only the low 16 bits
// are kept, so long tokens cannot overflow.
class nvtCodeToken {
public:
  void clear() { _state = 0; _negative = false; _value = 0; }
  void add(char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (_state) {
      case 0:
        if (c == ' ' || (c >= '\t' && c <= '\r')) return;
        if (c == '+' || c == '-') {
          _negative = c == '-';
          _state = 1;
          return;
        }
        [[fallthrough]];
      case 1:
      case 2:
        if (digit) {
          _value = (_value * 10u + unsigned(c - '0')) & 0xFFFFu;
          _state = 2;
        } else {
          _state = 3;
        }
        return;
      default:
        return;
    }
  }
  unsigned short value() const {
    return static_cast<unsigned short>((_negative ? 0x10000u - _value : _value) & 0xFFFFu);
  }

private:
  int _state = 0;
  bool _negative = false;
  unsigned int _value = 0;
};
