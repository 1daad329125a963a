#pragma once
// Small drawing helpers of the built-in layouts: literal texts, captioned
// boxes and lines on a band, in the layout's font family.
#include <platform/report/model.h>

#include <string>

namespace fiscal::nfe::danfe::desenho {

namespace rpt = platform::report;

struct Pincel {
  rpt::Band& b;
  std::string familia = "Times New Roman";
  bool negrito = false;        // value fields
  double tamValor = 8;         // points of the value fields
  double tamLegenda = 5;       // points of the captions

  rpt::TextObject& Texto(double x, double y, double w, double h, const std::string& t, double tam,
                         bool bold = false, rpt::HAlign a = rpt::HAlign::Left, const std::string& nome = {}) {
    auto& o = b.add<rpt::TextObject>(x, y, w, h);
    o.text = t;
    o.literal = true;
    o.font.family = familia;
    o.font.size = tam;
    o.font.bold = bold;
    o.hAlign = a;
    o.padding = 0.4;
    o.name = nome;
    return o;
  }
  // A framed box with its caption at the top and its value at the bottom.
  rpt::TextObject& Caixa(double x, double y, double w, double h, const std::string& legenda,
                         const std::string& valor, rpt::HAlign a = rpt::HAlign::Left, const std::string& nome = {}) {
    auto& moldura = b.add<rpt::BoxObject>(x, y, w, h);
    moldura.lineWidth = 0.2;
    Texto(x, y + 0.2, w, 2.6, legenda, tamLegenda);
    auto& v = Texto(x, y + h - tamValor * 0.42 - 0.6, w, tamValor * 0.42 + 0.6, valor, tamValor, negrito, a, nome);
    v.vAlign = rpt::VAlign::Bottom;
    v.wordWrap = false;
    return v;
  }
  void Linha(double x, double y, double w, double h, double espessura = 0.2) {
    auto& l = b.add<rpt::LineObject>(x, y, w, h);
    l.lineWidth = espessura;
  }
  rpt::BoxObject& Moldura(double x, double y, double w, double h) {
    auto& m = b.add<rpt::BoxObject>(x, y, w, h);
    m.lineWidth = 0.2;
    return m;
  }
};

}  // namespace fiscal::nfe::danfe::desenho
