#include "devices/ecf/driver/tabelas.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace devices::ecf {
namespace {

struct Tabelas {
  TOrviECFAliquotas aliquotas;
  TOrviECFTotalizadoresNaoTributados totalizadores;
  Tabelas() {
    auto add = [&](const char* indice, double v, char tipo) {
      TOrviECFAliquota* a = aliquotas.New();
      a->Indice = indice;
      a->Aliquota = v;
      a->SetTipo(tipo);
    };
    add("01", 17, 'T');
    add("02", 17, 'S');
    add("03", 17.5, 'T');
    add("04", 7.005, 'T');
    CarregaTotalizadoresPadrao(totalizadores, false);
  }
  std::string Acha(std::string texto) {
    AchaICMSAliquota(aliquotas, totalizadores, texto);
    return texto;
  }
  std::string Erro(std::string texto) {
    try {
      AchaICMSAliquota(aliquotas, totalizadores, texto);
    } catch (const EOrviECFCMDInvalido& e) {
      return e.what();
    }
    return "sem erro";
  }
};

TEST(Tabelas, AliquotaByTypedText) {
  Tabelas t;
  EXPECT_EQ(t.aliquotas[3]->Sequencia, 4);
  struct Caso {
    const char* texto;
    const char* resultado;
  } casos[] = {{"17", "01"},  {"17S", "02"}, {"17T", "01"}, {"17,5", "03"}, {"17.5", "03"}, {"7.01", "04"},
               {"T02", "02"}, {"S01", "01"}, {"N", "N1"},   {"F", "F1"}};
  for (const auto& c : casos) EXPECT_EQ(t.Acha(c.texto), c.resultado) << c.texto;
  std::string texto = "N";
  EXPECT_EQ(AchaICMSAliquota(t.aliquotas, t.totalizadores, texto), nullptr);
  EXPECT_EQ(t.Erro("abc"), "Aliquota inválida: abc");
  EXPECT_EQ(t.Erro("FS2"), "Aliquota inválida: FS2");
  EXPECT_EQ(t.Erro("SF"), "Aliquota inválida: FS1");  // no ISS totalizer without a detail memory
  EXPECT_EQ(t.Erro("12"), "Aliquota não encontrada: 12");
  EXPECT_EQ(t.Erro("I5"), "Aliquota inválida: I3");
  std::string t99 = "T99";
  EXPECT_EQ(AchaICMSAliquota(t.aliquotas, t.totalizadores, t99), nullptr);
  EXPECT_EQ(t99, "T99");

  CarregaTotalizadoresPadrao(t.totalizadores, true);
  EXPECT_EQ(t.Acha("SF"), "FS1");
  EXPECT_EQ(t.Acha("NS"), "NS1");
  t.totalizadores.New()->Indice = "I3";
  EXPECT_EQ(t.Acha("I5"), "I3");  // the sequence is capped at 3
}

TEST(Tabelas, SumsAndTypes) {
  TOrviECFTotalizadoresNaoTributados tot;
  for (auto [i, v] : {std::pair{"I1", 10.004}, {"I2", 5.0}, {"IS1", 100.0}}) {
    TOrviECFTotalizadorNaoTributado* t = tot.New();
    t->Indice = i;
    t->Total = v;
  }
  EXPECT_DOUBLE_EQ(tot.SomaTotalizadorNaoTributadoIndice("i"), 15.0);
  EXPECT_DOUBLE_EQ(tot.SomaTotalizadorNaoTributadoIndice("IS"), 100.0);
  EXPECT_THROW(tot[0]->SetTipo('s'), EOrviECFErro);

  TOrviECFAliquota a;
  a.SetTipo('s');
  EXPECT_EQ(a.Tipo(), 'S');
  a.SetTipo(' ');
  EXPECT_EQ(a.Tipo(), 'T');
  try {
    a.SetTipo('X');
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Valores válidos para TOrviECFAliquota.Tipo: \"T\" - ICMS ou \"S\" - ISS");
  }
  EXPECT_EQ(a.Tipo(), 'T');
}

TEST(Tabelas, TextForms) {
  TOrviECFAliquota a;
  a.Sequencia = 1;
  a.Indice = "01";
  a.Aliquota = 17;
  a.Total = 100.5;
  EXPECT_EQ(a.AsString(), "1|01|17|T|100,5|");
  TOrviECFAliquota b;
  b.SetAsString(a.AsString());
  EXPECT_EQ(b.AsString(), a.AsString());
  b.SetAsString("9|x");
  EXPECT_EQ(b.Indice, "01");

  TOrviECFFormaPagamento f;
  f.Indice = "02";
  f.Descricao = "Cartão";
  f.PermiteVinculado = false;
  f.Total = 10.125;
  f.Data = platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  EXPECT_EQ(f.AsString(), "02|Cartão|0|10,12|10/05/2024 14:30:00||");
  TOrviECFFormaPagamento g;
  g.SetAsString("03|Dinheiro|True|1,5|10/05/2024|X|");
  EXPECT_TRUE(g.PermiteVinculado);
  EXPECT_DOUBLE_EQ(g.Total, 1.5);
  EXPECT_EQ(g.TipoDoc, "X");

  TOrviECFRelatorioGerencial r;
  r.SetAsString("01|Geral|7");
  EXPECT_EQ(r.AsString(), "01|Geral|7");
  TOrviECFComprovanteNaoFiscal c;
  c.SetAsString("01|Sangria|-1|02|50|3|");
  EXPECT_EQ(c.AsString(), "01|Sangria|-1|02|50|3|");
}

TEST(Tabelas, DescriptionSearches) {
  TOrviECFFormasPagamento fpg;
  for (auto [i, d] : {std::pair{"01", "Dinheiro"}, {"02", "Cartão Crédito  "}, {"03", "CHEQUE"}}) {
    TOrviECFFormaPagamento* f = fpg.New();
    f->Indice = i;
    f->Descricao = d;
  }
  EXPECT_EQ(fpg.AchaFPGDescricao("cartao", false, true, true)->Indice, "02");
  EXPECT_EQ(fpg.AchaFPGDescricao("cartao", false, true, false), nullptr);
  EXPECT_EQ(fpg.AchaFPGDescricao("Cartão", true, false, false), nullptr);
  EXPECT_EQ(fpg.AchaFPGDescricao("Cartão Crédito", true, false, false)->Indice, "02");
  EXPECT_EQ(fpg.AchaFPGDescricao("cheque", false, false, false), nullptr);
  EXPECT_EQ(fpg.AchaFPGIndice("03")->Descricao, "CHEQUE");
  EXPECT_EQ(fpg.AchaFPGIndice("3"), nullptr);
  fpg.Ordenar();
  EXPECT_EQ(fpg[0]->Indice, "02");

  TOrviECFUnidadesMedida umd;
  umd.New()->Descricao = "Kg ";
  EXPECT_NE(umd.AchaUMDDescricao(" KG"), nullptr);
  TOrviECFComprovantesNaoFiscais cnf;
  cnf.New()->FormaPagamento = "01";
  EXPECT_NE(cnf.AchaCNFFormaPagamento("01"), nullptr);
}

}  // namespace
}  // namespace devices::ecf
