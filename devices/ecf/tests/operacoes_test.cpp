#include <gtest/gtest.h>

#include <platform/sys/datetime.h>

#include "devices/ecf/driver/ecfclass.h"

namespace devices::ecf {
namespace {

using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

// Records what the driver's defaults ask of the component.
class ComponenteGravador : public TOrviECFComponente {
 public:
  std::vector<std::string> chamadas;
  std::string falhaEm;
  void Nota(const std::string& c) {
    chamadas.push_back(c);
    if (c.starts_with(falhaEm) && !falhaEm.empty()) throw EOrviECFErro("falhou " + c);
  }
  void AbreNaoFiscal(const std::string&, const std::string&, const std::string&) override { Nota("AbreNaoFiscal"); }
  void RegistraItemNaoFiscal(const std::string& c, double v, const std::string&) override {
    Nota("RegistraItemNaoFiscal " + c + " " + std::to_string(static_cast<int>(v)));
  }
  void SubtotalizaNaoFiscal(double, const std::string&) override { Nota("SubtotalizaNaoFiscal"); }
  void EfetuaPagamentoNaoFiscal(const std::string& c, double, const std::string&, bool) override {
    Nota("EfetuaPagamentoNaoFiscal " + c);
  }
  void FechaNaoFiscal(const std::string&, int) override { Nota("FechaNaoFiscal"); }
  void CancelaNaoFiscal() override { Nota("CancelaNaoFiscal"); }
  void FechaRelatorio() override { Nota("FechaRelatorio"); }
  void AbreRelatorioGerencial(int i) override { Nota("AbreRelatorioGerencial " + std::to_string(i)); }
  void LinhaRelatorioGerencial(const std::string& l, int) override { Nota("LinhaRelatorioGerencial " + l); }
  void AbreCupomVinculado(const std::string&, const std::string&, const std::string&, double) override {
    Nota("AbreCupomVinculado");
  }
  void LinhaCupomVinculado(const std::string& l) override { Nota("LinhaCupomVinculado " + l); }
  void PulaLinhas(int) override { Nota("PulaLinhas"); }
  void CortaPapel(bool) override { Nota("CortaPapel"); }
  void CarregaAliquotas() override { Nota("CarregaAliquotas"); }
  void LerTotaisAliquota() override { Nota("LerTotaisAliquota"); }
  void CarregaTotalizadoresNaoTributados() override { Nota("CarregaTotalizadoresNaoTributados"); }
  void CarregaFormasPagamento() override { Nota("CarregaFormasPagamento"); }
  void LerTotaisFormaPagamento() override { Nota("LerTotaisFormaPagamento"); }
  void CarregaRelatoriosGerenciais() override { Nota("CarregaRelatoriosGerenciais"); }
  void CarregaComprovantesNaoFiscais() override { Nota("CarregaComprovantesNaoFiscais"); }
  void LerTotaisComprovanteNaoFiscal() override { Nota("LerTotaisComprovanteNaoFiscal"); }
  void CarregaUnidadesMedida() override { Nota("CarregaUnidadesMedida"); }
};

class Gravador : public TOrviECFClass {
 public:
  Gravador() : TOrviECFClass(nullptr) { modeloStr_ = "Gravador"; }
  std::vector<std::string> linhas, arquivos, memoria;
  TOrviECFEstado estado = TOrviECFEstado::estLivre;
  TOrviECFEstado GetEstado() override { return estado; }
  void LinhaRelatorioGerencial(const std::string& l, int) override { linhas.push_back(l); }
  void CancelaCupom(int) override { linhas.push_back("CancelaCupom"); }
  void FechaNaoFiscal(const std::string&, int) override { linhas.push_back("FechaNaoFiscal"); }
  void ReducaoZ(TDateTime) override { linhas.push_back("ReducaoZ"); }
  void ArquivoMFD_DLL(TDateTime, TDateTime, const std::string& nome, const TOrviECFTipoDocumentoSet&,
                      TOrviECFFinalizaArqMFD) override {
    arquivos.push_back(nome);
  }
  void LeituraMemoriaFiscalSerial(int, int, std::vector<std::string>& l, bool) override { l = memoria; }
  std::string GetNumSerie() override { return "BE0910101000112345"; }
  void SetRFDID(const std::string& id) { rfdid_ = id; }
};

TEST(Operacoes, NomeArqCAT52) {
  EXPECT_EQ(NomeArqCAT52("XY", "BE0123412345", EncodeDate(2012, 12, 31)), "XY112345.VCC");
  EXPECT_EQ(NomeArqCAT52("ABCD", "12", EncodeDate(2035, 1, 9)), "ABC00012.91Z");
}

TEST(Operacoes, NotImplementedAndCommandErrors) {
  Gravador d;
  try {
    d.CancelaItemNaoFiscal(1);
    FAIL();
  } catch (const EOrviECFCMDInvalido& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Procedure: CancelaItemNaoFiscal \r\n"));
  }
  try {
    d.AbreGaveta();
    FAIL();
  } catch (const EOrviECFCMDInvalido& e) {
    EXPECT_STREQ(e.what(), "A Impressora Gravador não manipula Gavetas");
  }
  EXPECT_EQ(d.GetNumECF(), "001");
  EXPECT_EQ(d.GetNumCRZ(), "00000");
  EXPECT_TRUE(d.GetChequePronto());
  EXPECT_FALSE(d.GetParamDescontoISSQN());
}

TEST(Operacoes, FeedAndCut) {
  Gravador d;
  d.PulaLinhas(0);
  d.CortaPapel();
  EXPECT_EQ(d.linhas, (std::vector<std::string>{std::string(7, '\n'), "\n\n\n"}));
}

TEST(Operacoes, WithdrawalThroughTheComponent) {
  Gravador d;
  ComponenteGravador comp;
  d.Componente = &comp;
  TOrviECFComprovanteNaoFiscal* cnf = d.ComprovantesNaoFiscais().New();
  cnf->Indice = "03";
  cnf->Descricao = "SANGRIA";
  TOrviECFFormaPagamento* fpg = d.FormasPagamento().New();
  fpg->Indice = "01";
  fpg->Descricao = "DINHEIRO";
  comp.chamadas.clear();
  d.Sangria(50, "", "sangria", "dinheiro", 0);
  EXPECT_EQ(comp.chamadas, (std::vector<std::string>{"AbreNaoFiscal", "RegistraItemNaoFiscal 03 50",
                                                     "SubtotalizaNaoFiscal", "EfetuaPagamentoNaoFiscal 01",
                                                     "FechaNaoFiscal"}));
  try {
    d.Suprimento(10, "", "TROCO", "DINHEIRO", 0);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Não existe nenhum Comprovante Não Fiscal cadastrado como: \"TROCO\" ");
  }
  comp.chamadas.clear();
  comp.falhaEm = "EfetuaPagamento";
  EXPECT_THROW(d.NaoFiscalCompleto("03", 5, "01", "", 0), EOrviECFErro);
  EXPECT_EQ(comp.chamadas.back(), "CancelaNaoFiscal");
}

TEST(Operacoes, StatesBeforeACoupon) {
  Gravador d;
  d.estado = TOrviECFEstado::estPagamento;
  try {
    d.TestaPodeAbrirCupom();
    FAIL();
  } catch (const EOrviECFCMDInvalido& e) {
    EXPECT_STREQ(e.what(), "Estado da impressora Gravador  é \r\n estPagamento (não é Livre) ");
  }
  d.estado = TOrviECFEstado::estLivre;
  EXPECT_TRUE(d.TestaPodeAbrirCupom());
  d.estado = TOrviECFEstado::estRequerZ;
  d.CorrigeEstadoErro(false);
  EXPECT_EQ(d.linhas.front(), "FechaNaoFiscal");  // no Z, only the fallbacks
  d.linhas.clear();
  d.CorrigeEstadoErro(true);
  EXPECT_EQ(d.linhas.front(), "ReducaoZ");
}

TEST(Operacoes, SoftwareDateAndCAT52Files) {
  Gravador d;
  d.memoria = {"CABECALHO", "SOFTWARE BASICO", "", "01.00.01  10/01/2009 08:00:00", "01.00.02  15/03/2010 10:20:30",
               "fim"};
  EXPECT_EQ(d.GetDataHoraSB(), EncodeDateTime(2010, 3, 15, 10, 20, 30));
  d.memoria = {"SOFTWARE BASICO", "versao"};
  EXPECT_EQ(d.GetDataHoraSB(), 0);
  d.SetRFDID("BE");
  d.PafMF_GerarCAT52(EncodeDate(2012, 12, 31), EncodeDate(2012, 12, 31), "/tmp/cat52");
  EXPECT_EQ(d.arquivos, std::vector<std::string>{"/tmp/cat52/BE112345.VCC"});
}

TEST(Operacoes, ReportCopiesThroughTheComponent) {
  Gravador d;
  ComponenteGravador comp;
  d.Componente = &comp;
  d.ExibeMensagem = false;
  d.PausaRelatorio = 0;
  d.RelatorioGerencial({"linha 1", "linha 2"}, 2, 1);
  EXPECT_EQ(comp.chamadas,
            (std::vector<std::string>{"FechaRelatorio", "AbreRelatorioGerencial 1",
                                      "LinhaRelatorioGerencial linha 1\r\nlinha 2\r\n", "PulaLinhas", "CortaPapel",
                                      "LinhaRelatorioGerencial linha 1\r\nlinha 2\r\n", "FechaRelatorio"}));
  EXPECT_TRUE(d.Retentar);
  EXPECT_TRUE(d.FormMsgControla);
}

TEST(Operacoes, ZDataOfTheBaseDriver) {
  Gravador d;
  for (auto [i, v] : {std::pair{"T", 0.0}, {"01", 0.0}, {"02", 18.0}}) {
    TOrviECFAliquota* a = d.Aliquotas().New();
    a->Indice = i;
    a->Aliquota = v;
  }
  // The recording component loads nothing: the rates put in stay.
  ComponenteGravador comp;
  d.Componente = &comp;
  std::string z = d.GetDadosReducaoZ();
  EXPECT_NE(z.find("NumCRO = 000001\r\n"), std::string::npos);
  EXPECT_NE(z.find("NumCRZ = 000000\r\n"), std::string::npos);
  EXPECT_NE(z.find("[Aliquotas]\r\n01T0000 = 0,00\r\n02T1800 = 0,00\r\n"), std::string::npos) << z;
}

}  // namespace
}  // namespace devices::ecf
