/*
 * Records and answers in place of the two parts a coupon sale reaches beyond the component: the
 * journal and the printer. The recorder turns the journal calls it logs into one line of text
 * each, in call order, so a test can compare the whole vector. The printer sends nothing: its
 * amount getters return plain fields a test may set at any time, its tables are filled when they
 * are loaded, and its coupon steps succeed without effect except for the sale, which moves the
 * grand total.
 */
#pragma once
// Stand-ins the component's tests share: an RFD journal that records what it is
// told and a fiscal printer that answers at once from its fields.
#include <string>
#include <vector>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf::testing {

class RFDGravador : public TOrviECFRFD {
 public:
  std::vector<std::string> registros;
  // Off by default, so that parameter checks do not appear among the coupon's lines.
  bool gravaVerificacao = false;
  bool Ativo() const override { return true; }
  bool IgnoraEcfMfd() const override { return false; }
  void Ativar() override {}
  void Desativar() override {}
  void VerificaParametros() override {
    if (gravaVerificacao) registros.push_back("VerificaParametros");
  }
  void AbreCupom() override { registros.push_back("AbreCupom"); }
  void VendeItem(const std::string& codigo, const std::string&, double, double, const std::string& un, double desc,
                 const std::string& aliquota) override {
    // std::to_string writes six decimals: a discount of 0.5 is recorded as 0.500000.
    registros.push_back("VendeItem " + codigo + " " + un + " " + aliquota + " " + std::to_string(desc));
  }
  void CancelaItemVendido(int n) override { registros.push_back("CancelaItemVendido " + std::to_string(n)); }
  void SubTotalizaCupom(double) override { registros.push_back("SubTotalizaCupom"); }
  void EfetuaPagamento(const std::string& d, double v) override {
    // The cast drops the cents: 12.90 is recorded as 12.
    registros.push_back("EfetuaPagamento " + d + " " + std::to_string(static_cast<int>(v)));
  }
  void FechaCupom() override { registros.push_back("FechaCupom"); }
  void CancelaCupom(int) override { registros.push_back("CancelaCupom"); }
  void Documento(const std::string& d) override { registros.push_back("Documento " + d); }
  void ReducaoZ(const std::string&) override {}
};

// A printer with one rate (01, 18 %) and one payment form (01 DINHEIRO) that takes every
// coupon step; the grand total grows with each item sold.
class CaixaFalsa : public TOrviECFClass {
 public:
  CaixaFalsa() : TOrviECFClass(nullptr) { modeloStr_ = "Caixa"; }
  double gt = 100, subtotal = 0, pago = 0;
  bool fpgVinculado = true;
  std::string GetNumSerie() override { return "BE01"; }
  double GetGrandeTotal() override { return gt; }
  double GetSubtotal() override { return subtotal; }
  double GetTotalPago() override { return pago; }
  void CarregaAliquotas() override {
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquota* a = Aliquotas().New();
    a->Indice = "01";
    a->Aliquota = 18;
  }
  void CarregaFormasPagamento() override {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = "01";
    f->Descricao = "DINHEIRO";
    // Read when the table is loaded, so a test must set fpgVinculado before that.
    f->PermiteVinculado = fpgVinculado;
  }
  void AbreCupom() override {}
  void VendeItem(const std::string&, const std::string&, const std::string&, double q, double v, double,
                 const std::string&, const std::string&, const std::string&, int) override {
    // Only quantity and price count: 3 at 0.5 takes gt from 100 to 101.5, while subtotal and pago
    // stay as the test left them.
    gt += q * v;
  }
  void SubtotalizaCupom(double, const std::string&) override {}
  void EfetuaPagamento(const std::string&, double, const std::string&, bool, int) override {}
  void FechaCupom(const std::string&, int) override {}
  void CancelaCupom(int) override {}
};

}  // namespace devices::ecf::testing
