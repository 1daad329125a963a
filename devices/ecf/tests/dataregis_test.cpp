// The DataRegis frame, the answer blocks, the result letters and the cheque layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "devices/ecf/dataregis/dataregis.h"

namespace devices::ecf {
namespace {

TEST(DataRegisQuadro, SequenceLetterLengthAndSum) {
  TOrviECFDataRegis d(nullptr);
  // The sum covers the letter, the length and the data, not FE or the sequence: 50 + 01 + 53 = A4
  // in hex.
  EXPECT_EQ(d.PreparaCmd("PS"), std::string("\xFE\x01\x50\x01\x53\xA4", 6));
  // These take the numbers 2 to 4, so the next command goes out as 5. With no data its length is 0
  // and the sum is the letter itself.
  for (int i = 0; i < 3; ++i) d.PreparaCmd("N");
  EXPECT_EQ(d.PreparaCmd("R"), std::string("\xFE\x05\x52\x00\x52", 5));
  // An empty command gives no frame and uses up no number, so Seq stays at 5.
  EXPECT_EQ(d.PreparaCmd(""), "");
  EXPECT_EQ(d.Seq(), 5);
  // 250 is followed by 1.
  while (d.Seq() != 250) d.PreparaCmd("R");
  EXPECT_EQ(static_cast<unsigned char>(d.PreparaCmd("R")[1]), 1);
}

TEST(DataRegisResposta, BlocksLoseTheirHeadSumAndTerminator) {
  // Builds an answer block: FE, sequence, 'd', length, data, sum and ending. The sum runs from 'd'
  // to the last data byte, modulo 256: for "ABC" it is 100 + 3 + 65 + 66 + 67 = 301, sent as 45. A
  // non-zero ajuste spoils it on purpose.
  auto bloco = [](int seq, const std::string& dados, bool ultimo, int ajuste = 0) {
    std::string c = std::string(1, 'd') + static_cast<char>(dados.size()) + dados;
    unsigned s = ajuste;
    for (char x : c) s += static_cast<unsigned char>(x);
    return std::string("\xFE") + static_cast<char>(seq) + c + static_cast<char>(s & 0xFF) + (ultimo ? "\x1A\r" : "\r");
  };
  bool ok = false;
  // The bytes before the first FE are dropped, and both blocks carry sequence 3, so their data is
  // joined.
  EXPECT_EQ(TOrviECFDataRegis::ExtraiRetorno("\x08\r" + bloco(3, "ABC", false) + bloco(3, "DEF", true), &ok, 3), "ABCDEF");
  EXPECT_TRUE(ok);
  EXPECT_EQ(TOrviECFDataRegis::ExtraiRetorno("\x04\r"), "");
  // A wrong sum or another sequence marks the answer for asking again.
  TOrviECFDataRegis::ExtraiRetorno(bloco(3, "ABC", true, 1), &ok, 3);
  EXPECT_FALSE(ok);
  TOrviECFDataRegis::ExtraiRetorno(bloco(4, "ABC", true), &ok, 3);
  EXPECT_FALSE(ok);
}

TEST(DataRegisErros, ResultLetters) {
  struct Caso {
    int letra;
    const char* texto;
  };
  // 'K' is success and has an empty text; 1 and 2 are numeric codes, not letters. 'Q' shows the
  // general text that carries the letter.
  for (const Caso& c : std::vector<Caso>{{'K', ""},
                                         {1, "Resposta do ECF inválida"},
                                         {2, "Não foi possivel detectar o Erro"},
                                         {'H', "Quantidade ou´Número de Relatórios Gerenciais Inválido"},
                                         {'P', "FIM DE PAPEL"},
                                         {'z', "Esgotamento da Capacidade de Gravação de dados na MF"},
                                         {'Q', "Erro Código (Q)"}})
    EXPECT_EQ(MensagemErroDataRegis(c.letra), c.texto) << c.letra;
  // The texts are the description's table: paper end alone goes to the paper handling.
  const TOrviECFStatus& st = ProtocoloDataRegis()->Status;
  EXPECT_EQ(st.Erros.size(), 40u);
  for (const TOrviECFCodigoErro& e : st.Erros)
    EXPECT_EQ(e.Classe, e.Codigo == 'P' ? TOrviECFClasseErro::SemPapel : TOrviECFClasseErro::SemResposta) << e.Codigo;
  EXPECT_EQ(st.Erro('K'), nullptr);
}

TEST(DataRegisCheque, BuiltInLayoutsAndTheUsersFile) {
  const std::vector<std::string>& m = ModelosChequeDataRegis();
  ASSERT_EQ(m.size(), 83u);
  TOrviECFDataRegis d(nullptr);
  EXPECT_EQ(d.AchaModeloBanco("1"), "02750412070010001325");
  EXPECT_EQ(d.AchaModeloBanco("356"), "02670512080511051445");
  EXPECT_EQ(d.AchaModeloBanco("777"), "");
  // The process id keeps test processes running in parallel from sharing the file.
  const std::string arq = ::testing::TempDir() + "prgbco_" + std::to_string(::getpid()) + ".txt";
  {
    // The inner scope closes the stream, so the line is on disk before the driver reads it. The
    // layout's 20 digits start at column 28, after the 3 of the bank and 24 blanks.
    std::ofstream f(arq);
    f << "001" << std::string(24, ' ') << "11112222333344445555\r\n";
  }
  d.SetArqPrgBcoTXT(arq);
  EXPECT_EQ(d.AchaModeloBanco("001"), "11112222333344445555");
  std::remove(arq.c_str());
  // A file that is not there is said once; the defaults follow.
  EXPECT_THROW(d.SetArqPrgBcoTXT(arq), EOrviECFErro);
  // The failed call also drops the path accepted earlier.
  EXPECT_EQ(d.ArqPrgBcoTXT(), "");
}

}  // namespace
}  // namespace devices::ecf
