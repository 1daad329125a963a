/*
 * Checks the receipt footer, the consumer record and the cheque layout table directly, with no
 * printer or component involved. The footer and consumer tests set values on a local object and
 * read back what survives Clear or a refused assignment. The cheque tests run in a temporary
 * folder named by MV_HOME, so whether a table is built in or read from a file depends on what the
 * test wrote there before constructing it.
 */
#include <fstream>

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "devices/ecf/driver/cheque.h"
#include "devices/ecf/driver/rodape.h"

namespace devices::ecf {
namespace {

TEST(Rodape, MD5LabelsAndClear) {
  TOrviECFRodape r;
  struct Caso {
    const char* valor;
    const char* guardado;
  } casos[] = {{"md5: ABC", " ABC"}, {"MD-5:1F", "1F"}, {"MD5ABC", "ABC"}, {"ABC", "ABC"}};
  for (const auto& c : casos) {
    r.SetMD5(c.valor);
    EXPECT_EQ(r.MD5(), c.guardado) << c.valor;
  }
  r.Placa = "ABC1D23";
  r.Dav = "123";
  r.Restaurante.Mesa = "5";
  r.Restaurante.COO = 9;
  r.Imposto.Texto = "Fonte IBPT";
  r.Imposto.ValorAproximadoFederal = 1.5;
  r.PostoCombustivel.New()->Bico = 1;
  r.PostoCombustivel.New()->Bico = 2;
  // Clear empties Dav, COO and the tax amount, but Placa, Mesa, Texto, the two fuel entries and
  // the MD5 stay. The MD5 expected below is the one left by the last row of the loop.
  r.Clear();
  EXPECT_EQ(r.Placa, "ABC1D23");
  EXPECT_EQ(r.Dav, "");
  EXPECT_EQ(r.Restaurante.Mesa, "5");
  EXPECT_EQ(r.Restaurante.COO, 0);
  EXPECT_EQ(r.Imposto.Texto, "Fonte IBPT");
  EXPECT_EQ(r.Imposto.ValorAproximadoFederal, 0);
  EXPECT_EQ(r.PostoCombustivel.Count(), 2);
  EXPECT_EQ(r.MD5(), "ABC");
}

TEST(Consumidor, AssignedOnce) {
  TOrviECFConsumidor c;
  // A new record counts as sent because there is nothing to send; assigning makes it pending.
  EXPECT_TRUE(c.Enviado());
  c.AtribuiConsumidor(" 123 ", "", "");
  EXPECT_FALSE(c.Enviado());
  EXPECT_TRUE(c.Atribuido());
  EXPECT_EQ(c.Documento(), "123");
  try {
    c.AtribuiConsumidor("   ", "Nome", "");
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "CPF/CNPJ Não informado");
  }
  EXPECT_THROW(c.AtribuiConsumidor("1", "", "Rua"), EOrviECFErro);
  // Neither refused call above may overwrite the document already held.
  EXPECT_EQ(c.Documento(), "123");
  c.SetEnviado(true);
  EXPECT_TRUE(c.Enviado());
  c.Zera();
  EXPECT_FALSE(c.Atribuido());
}

class Cheques : public ::testing::Test {
 protected:
  void SetUp() override { setenv("MV_HOME", dir.Path().c_str(), 1); }
  void TearDown() override { unsetenv("MV_HOME"); }
  platform::sys::TempFolder dir{"ecf-chq"};
};

// Columns come first, then rows, in the same order as the thirteen numbers of a file entry.
std::vector<int> Posicoes(const TOrviCHQModelo& m) {
  return {m.ColunaValor, m.ColunaExtenso1, m.ColunaExtenso2, m.ColunaFavorecido, m.ColunaLocal, m.ColunaDia,
          m.ColunaMes,   m.ColunaAno,      m.LinhaValor,     m.LinhaExtenso1,    m.LinhaExtenso2, m.LinhaFavorecido,
          m.LinhaLocal};
}

TEST_F(Cheques, BuiltInTable) {
  TOrviCHQModelos m;
  EXPECT_EQ(Posicoes(*m.AchaModeloBanco("341")), (std::vector<int>{54, 8, 1, 5, 18, 50, 54, 72, 2, 6, 9, 12, 15}));
  EXPECT_EQ(m.Count(), 90);
  // An unknown bank falls back to the "000" layout, while "1" is padded to "001".
  EXPECT_EQ(m.AchaModeloBanco("999")->Banco, "000");
  EXPECT_EQ(m.AchaModeloBanco("1")->Banco, "001");
  EXPECT_THROW(m.AchaModeloBanco("x"), platform::sys::Exception);
}

TEST_F(Cheques, MakersFile) {
  // Entry 001 mixes commas, bars and trailing text and still yields 13 numbers. Entry 002 has only
  // 12 and is left out, hence the count of 1.
  std::ofstream(dir.File("BemaFi32.ini")) << "[Formato]\r\n001 = 1,2,3,4,5,6,7,8,9,10,11|12|13 comentario\r\n"
                                              "002=1,2,3,4,5,6,7,8,9,10,11,12\r\n";
  TOrviCHQModelos m;
  TOrviCHQModelo* b = m.AchaModeloBanco("001");
  EXPECT_EQ(Posicoes(*b), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(m.Count(), 1);

  std::string ruim = dir.File("ruim.ini");
  std::ofstream(ruim) << "[Formato]\r\n001=nada\r\n";
  try {
    m.SetArquivoBemaFiINI(ruim);
    FAIL();
  } catch (const platform::sys::Exception& e) {
    std::string msg = e.what();
    EXPECT_TRUE(msg.starts_with("Erro lendo arquivo: " + ruim + "\r\nFormatação do arquivo não está correta"));
    EXPECT_TRUE(msg.ends_with("\r\n(Valores padrões serão utilizados.)"));
  }
  EXPECT_EQ(m.ArquivoBemaFiINI(), "");
  EXPECT_EQ(m.Count(), 1);  // the program folder's file took over
  EXPECT_THROW(m.SetArquivoBemaFiINI(dir.File("nenhum.ini")), platform::sys::Exception);
}

}  // namespace
}  // namespace devices::ecf
