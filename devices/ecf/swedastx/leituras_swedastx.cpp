// Sweda STX readers and tables: every value comes from an information section (through the
// cache) at a fixed place; amounts are whole hundredths.
#include <platform/sys/datetime.h>

#include <cstdio>

#include "devices/ecf/sweda/sweda_texto.h"
#include "devices/ecf/swedastx/swedastx.h"

namespace devices::ecf {

namespace sys = platform::sys;
using sweda::Apara;
using sweda::Car;
using sweda::Copia;

namespace {

double Centavos(const std::string& campo) { return sweda::Numero(Apara(campo)) / 100.0; }

int Inteiro(const std::string& s) {
  const std::string t = Apara(s);
  if (t.empty()) return 0;
  for (char c : t)
    if (c < '0' || c > '9') return 0;
  return std::stoi(t);
}

std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}

}  // namespace

// ---- readers: the description's rows, but for these

// departs: the sections come through the answers kept until a command that is no query
// (RetornaInfoECF), their data cut at the first ETX with NUL read as a blank.
std::string TOrviECFSwedaSTX::LeOrigem(const TOrviECFLeitor& l) {
  if (l.Constante || l.Operacao || !l.Comando.empty() || l.Registrador.empty())
    return TOrviECFProtocoloClass::LeOrigem(l);
  const std::string dados = Secao(l.Registrador);
  return l.Campo.empty() ? dados : CampoDe(l.Registrador, l.Campo, dados);
}

// departs: a printer not yet activated is not asked (activation says it keeps the detail memory).
std::string TOrviECFSwedaSTX::GetNumSerieMFD() { return MFD() ? LeTexto(TOrviECFInformacao::NumSerieMFD) : ""; }
// departs: the printer gives no count left: it is the fiscal memory's 3693 reductions less the CRZ.
std::string TOrviECFSwedaSTX::GetNumReducoesZRestantes() { return Zeros(3693 - Inteiro(GetNumCRZ()), 4); }

// departs: the sum over the programmed "F" totalizers (H8), each total at its place of D1 or E1;
// how many there are is read from the printer, so no fixed places can be summed.
double TOrviECFSwedaSTX::GetTotalSubstituicaoTributaria() { return SomaNaoTributados("F"); }
// departs: the sum over the programmed "N" totalizers (H8), each total at its place of D1 or E1.
double TOrviECFSwedaSTX::GetTotalNaoTributado() { return SomaNaoTributados("N"); }
// departs: the sum over the programmed "I" totalizers (H8), each total at its place of D1 or E1.
double TOrviECFSwedaSTX::GetTotalIsencao() { return SomaNaoTributados("I"); }
// departs: the sum over the programmed "FS" totalizers (H8), each total at its place of D1 or E1.
double TOrviECFSwedaSTX::GetTotalSubstituicaoTributariaISSQN() { return SomaNaoTributados("FS"); }
// departs: the sum over the programmed "NS" totalizers (H8), each total at its place of D1 or E1.
double TOrviECFSwedaSTX::GetTotalNaoTributadoISSQN() { return SomaNaoTributados("NS"); }
// departs: the sum over the programmed "IS" totalizers (H8), each total at its place of D1 or E1.
double TOrviECFSwedaSTX::GetTotalIsencaoISSQN() { return SomaNaoTributados("IS"); }

double TOrviECFSwedaSTX::SomaNaoTributados(const char* indice) {
  LerTotaisTotalizadoresNaoTributados();
  return SomaTotalizadorNaoTributadoIndice(indice);
}

// ---- tables

// departs: the rates are runs of four digits (hundredths) in D4 (ICMS) then E4 (ISSQN), each
// one's index its kind and place.
void TOrviECFSwedaSTX::CarregaAliquotas() {
  try {
    const std::string icms = Secao("D4"), iss = Secao("E4");
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    auto carrega = [&](const std::string& t, char tipo) {
      for (int i = 1; i <= static_cast<int>(t.size()) / 4; ++i) {
        auto a = std::make_unique<TOrviECFAliquota>();
        a->Indice = std::string(1, tipo) + Zeros(i, 2);
        a->Aliquota = sweda::Numero(Copia(t, 4 * i - 3, 4)) / 100.0;
        a->SetTipo(tipo);
        TOrviECFAliquota* p = a.get();
        lista.Add(std::move(a));
        p->Sequencia = static_cast<std::uint8_t>(i);
      }
    };
    carrega(icms, 'T');
    carrega(iss, 'S');
  } catch (...) {
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

// departs: the totals are runs of 13 digits in D2 then E2, in the table's order.
void TOrviECFSwedaSTX::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  std::string t = Secao("D2");
  t += Secao("E2");
  for (int k = 0; k < lista.Count(); ++k) lista[k]->Total = sweda::Numero(Copia(t, 13 * k + 1, 13)) / 100.0;
}

// departs: "T1" or "s01" become the table's own indices ("TT01", "SS01").
TOrviECFAliquota* TOrviECFSwedaSTX::AchaICMSAliquota(std::string& aliquotaICMS) {
  const char c = Car(aliquotaICMS, 1);
  if (c == 'T' || c == 't' || c == 'S' || c == 's') {
    const char letra = static_cast<char>(c == 't' || c == 's' ? c - 'a' + 'A' : c);
    std::string n = Copia(aliquotaICMS, 2, 2);
    if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
    aliquotaICMS = std::string(2, letra) + n;
  }
  return TOrviECFClass::AchaICMSAliquota(aliquotaICMS);
}

// departs: how many of each kind is a digit of H8 (1, 1, 1, 0, 0, 0 where it is none).
void TOrviECFSwedaSTX::CarregaTotalizadoresNaoTributados() {
  TOrviECFClass::CarregaTotalizadoresNaoTributados();
  TOrviECFTotalizadoresNaoTributados& l = TotalizadoresNaoTributados();
  l.Clear();
  const std::string h8 = RetornaInfoECF("H8");
  const int padrao[] = {1, 1, 1, 0, 0, 0};
  const char* const nomes[] = {"F", "I", "N", "FS", "IS", "NS"};
  for (int k = 0; k < 6; ++k) {
    const char d = Car(h8, k + 1);
    const int n = d >= '0' && d <= '9' ? d - '0' : padrao[k];
    for (int i = 1; i <= n; ++i) {
      TOrviECFTotalizadorNaoTributado* t = l.New();
      t->Indice = nomes[k] + std::to_string(i);
      if (k >= 3) t->SetTipo('S');
    }
  }
}

// departs: the totals of the programmed totalizers, three places per kind from place 40 of D1 and E1.
void TOrviECFSwedaSTX::LerTotaisTotalizadoresNaoTributados() {
  TOrviECFTotalizadoresNaoTributados& l = TotalizadoresNaoTributados();
  const std::string d1 = Apara(RetornaInfoECF("D1")), e1 = Apara(RetornaInfoECF("E1"));
  const char* const icms[] = {"F1", "F2", "F3", "N1", "N2", "N3", "I1", "I2", "I3"};
  const char* const iss[] = {"FS1", "FS2", "FS3", "NS1", "NS2", "NS3", "IS1", "IS2", "IS3"};
  for (int k = 0; k < 9; ++k) {
    if (TOrviECFTotalizadorNaoTributado* t = l.AchaTotalizadorNaoTributadoIndice(icms[k]))
      t->Total = Centavos(Copia(d1, 40 + 13 * k, 13));
    if (TOrviECFTotalizadorNaoTributado* t = l.AchaTotalizadorNaoTributadoIndice(iss[k]))
      t->Total = Centavos(Copia(e1, 40 + 13 * k, 13));
  }
}

// departs: names of 21 bytes in B4, whether each takes a linked receipt a digit of B2.
void TOrviECFSwedaSTX::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    const std::string b4 = Secao("B4"), b2 = RetornaInfoECF("B2");
    for (int i = 1; i <= static_cast<int>(b4.size()) / 21; ++i) {
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Zeros(i, 2);
      f->Descricao = Apara(Copia(b4, 21 * (i - 1) + 1, 21));
      f->PermiteVinculado = Car(b2, i) == '2';
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

// departs: runs of 13 digits in B8, in the table's order.
void TOrviECFSwedaSTX::LerTotaisFormaPagamento() {
  TOrviECFFormasPagamento& lista = FormasPagamento();
  const std::string b8 = Secao("B8");
  for (int k = 0; k < lista.Count(); ++k) lista[k]->Total = sweda::Numero(Copia(b8, 13 * k + 1, 13)) / 100.0;
}

// departs: titles of 26 bytes in F1, their counters four digits each in F2.
void TOrviECFSwedaSTX::CarregaRelatoriosGerenciais() {
  try {
    TOrviECFClass::CarregaRelatoriosGerenciais();
    TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
    const std::string f1 = Secao("F1"), f2 = Secao("F2");
    for (int i = 1; i <= static_cast<int>(f1.size()) / 26; ++i) {
      TOrviECFRelatorioGerencial* r = lista.New();
      r->Indice = Zeros(i, 2);
      r->Descricao = Apara(Copia(f1, 26 * (i - 1) + 1, 25));
      r->Contador = Inteiro(Copia(f2, 4 * (i - 1) + 1, 4));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::RelatoriosGerenciais);
    throw;
  }
}

// departs: records of 20 bytes in C4, the kind before the name.
void TOrviECFSwedaSTX::CarregaComprovantesNaoFiscais() {
  try {
    const std::string c4 = Secao("C4");
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    for (int i = 1; i <= static_cast<int>(c4.size()) / 20; ++i) {
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = Zeros(i, 2);
      c->Descricao = Apara(Copia(c4, 20 * (i - 1) + 2, 19));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

// departs: totals in C2 and counters in C8, in the table's order.
void TOrviECFSwedaSTX::LerTotaisComprovanteNaoFiscal() {
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  const std::string c2 = RetornaInfoECF("C2"), c8 = RetornaInfoECF("C8");
  for (int k = 0; k < lista.Count(); ++k) {
    lista[k]->Total = sweda::Numero(Copia(c2, 13 * k + 1, 13)) / 100.0;
    lista[k]->Contador = Inteiro(Copia(c8, 4 * k + 1, 4));
  }
}

}  // namespace devices::ecf
