// ESC/ECF: the frame, answer and return-block classes, the category and reason texts,
// and the driver over the Epson library against the simulator library (whose
// EPSON_Send_From_FileEX answers each command; MVSIM_ESCECF_<HH>[_<p1>...] scripts one).
// The serial exchange is in the transcript table of protocolo_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <platform/device/device.h>
#include <platform/device/ptypeer.h>
#include <platform/device/simpeer.h>
#include <platform/lib/library.h>
#include <platform/sys/format.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/escecf/escecf.h"

namespace devices::ecf {
namespace {

using M = TOrviECFEscECFMarca;

// The frame is rebuilt from the command's current CMD, SEQ and parameters, so this test reuses one
// object and looks at the bytes after each change. It covers the checksum, the two length bytes,
// the cut of long data, the escapes and the scaling of numbers.
TEST(EscECFQuadro, FrameSequenceEscapesAndLimit) {
  TOrviECFEscECFComando c;
  c.SetCMD(2);
  c.SetSEQ(7);
  c.AddParamString("A");
  c.AddParamString("BC");
  // The bytes are 0x01, SEQ 7, CMD 2, a zero EXT, the data length 5 with its low byte first, the
  // data, and a checksum. The sum leaves out the leading 0x01: 7 + 2 + 5 + 446 for "A|BC|" is 460,
  // or 0x1CC, and its low byte 0xCC is sent.
  EXPECT_EQ(c.Comando(), std::string("\x01\x07\x02\x00\x05\x00"
                                     "A|BC|\xCC",
                                     12));
  // Writing CMD starts over: no parameters, a 7-byte frame.
  c.SetCMD(6);
  EXPECT_EQ(c.Comando().size(), 7u);
  EXPECT_EQ(c.Comando().substr(4, 2), std::string("\0\0", 2));
  // With its closing bar this parameter makes 601 data bytes. The frame carries the first 512 of
  // them and its length field must give the cut size, not the original one.
  c.AddParamString(std::string(600, 'x'));
  const std::string f = c.Comando();
  // The casts to unsigned char keep a byte of 0x80 or more from turning negative before the shift.
  // Here f[4] is 0 and f[5] is 2, which gives 512.
  EXPECT_EQ(static_cast<unsigned char>(f[4]) | (static_cast<unsigned char>(f[5]) << 8), 512);
  EXPECT_EQ(f.size(), 7u + 512u);
  // A trailing line feed is kept (as its escape); trailing blanks go.
  c.SetCMD(9);
  c.AddParamString("linha\n");
  c.AddParamString("fim   ");
  c.AddParamString("\xE7");
  // Params() shows the escaped form in which parameters are stored, while ParametrosExpandidos()
  // turns the escapes back into bytes and ends each parameter with a bar.
  EXPECT_EQ(c.Params(), (std::vector<std::string>{"linha\\x0A", "fim", "\\xE7"}));
  EXPECT_EQ(c.ParametrosExpandidos(), "linha\n|fim|\xE7|");
  c.SetCMD(255);
  // Setting CMD to 255 is accepted; the missing EXT is reported when the frame is built. The inner
  // handler checks the text and throws again, so that EXPECT_THROW still sees the exception and
  // fails if there was none.
  EXPECT_THROW(
      {
        try {
          c.Comando();
        } catch (const EOrviECFErro& e) {
          EXPECT_STREQ(e.what(), "Para comandos 255, EXT deve ser especificado");
          throw;
        }
      },
      EOrviECFErro);
  c.SetCMD(1);
  c.AddParamDouble(2.5, 2);
  // In binary floating point 0.29 times 100 falls just below 29, so plain truncation would send
  // 28.
  c.AddParamDouble(0.29, 2);
  // Scaled by 1000 this is 1234.5 and 1234 is expected, so rounding halves upwards would break the
  // parameter as well.
  c.AddParamDouble(1.2345, 3);
  c.AddParamInteger(-4);
  EXPECT_EQ(c.Params(), (std::vector<std::string>{"250", "29", "1234", "-4"}));
}

// Builds a well-formed answer frame: 0x01, SEQ, CMD, a zero EXT, CAT, RET, the BRS length with its
// low byte first, BRS and the checksum. RET is copied as given, so callers must pass exactly four
// bytes or the fields after it shift. An empty BRS gives 12 bytes.
std::string Resposta(int seq, int cmd, int cat, const std::string& ret, const std::string& brs) {
  std::string r;
  r += '\x01';
  r += static_cast<char>(seq);
  r += static_cast<char>(cmd);
  r += '\0';
  r += static_cast<char>(cat);
  r += ret;
  r += static_cast<char>(brs.size() & 0xFF);
  r += static_cast<char>(brs.size() >> 8);
  r += brs;
  unsigned soma = 0;
  // The sum starts at index 1 because the leading 0x01 is not part of it, as in the command frame.
  for (std::size_t i = 1; i < r.size(); ++i) soma += static_cast<unsigned char>(r[i]);
  r += static_cast<char>(soma & 0xFF);
  return r;
}

// One answer object is fed several blocks in a row, because the fields of successive blocks
// accumulate until it is cleared.
TEST(EscECFResposta, FieldsBlocksShortAnswersAndErrors) {
  TOrviECFEscECFResposta r;
  const std::string ret("\x01\x02\x03\x04", 4);
  r.SetResposta(Resposta(9, 26, 0, ret, "12|3"));
  EXPECT_EQ(r.SEQ(), 9);
  EXPECT_EQ(r.CMD(), 26);
  EXPECT_EQ(r.RET().ECF(), 1);
  EXPECT_EQ(r.RET().Fisco(), 2);
  EXPECT_EQ(r.RET().SPR(), 3);
  EXPECT_EQ(r.RET().Fabricante(), 4);
  // A last field without a closing bar still counts, so "12|3" gives two fields. The block "12|"
  // below gives one field and no empty one after the bar.
  EXPECT_EQ(r.Params(), (std::vector<std::string>{"12", "3"}));
  // The next block adds its fields; BRS and the frame are the last block's.
  r.SetResposta(Resposta(9, 26, 0, ret, "12|"));
  EXPECT_EQ(r.Params(), (std::vector<std::string>{"12", "3", "12"}));
  EXPECT_EQ(r.BRS(), "12|");
  // Clear(true) also drops the accumulated fields; otherwise the next answer would be added after
  // 12, 3 and 12.
  r.Clear(true);
  EXPECT_EQ(r.SEQ(), 5);
  EXPECT_TRUE(r.Params().empty());
  // WAK and NAK: type, CAT, RET.
  r.SetResposta(std::string("\x15\x0F\x01\x00\x00\x00", 6));
  EXPECT_EQ(r.CAT(), 15);
  EXPECT_EQ(r.RET().ECF(), 1);
  struct Caso {
    std::string resposta, mensagem;
  };
  // The checksum is the last byte, so raising it by one spoils nothing else. The bytes sum to 1 +
  // 1 + 10 + 2 + 131 = 145, so the message must give 145 as calculated and 146 as received.
  std::string ruim = Resposta(1, 1, 0, ret, "AB");
  ruim.back() = static_cast<char>(ruim.back() + 1);
  const unsigned esperado = static_cast<unsigned char>(ruim.back()) - 1;
  const Caso casos[] = {
      {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 11) + "", "Tamanho de Resposta muito curto: 11 bytes"},
      {ruim, "Erro CHK Resposta. Calculado:" + std::to_string(esperado) + " Recebido:" + std::to_string(esperado + 1)},
  };
  for (const Caso& c : casos) {
    try {
      // Both refusals must be EOrviECFSemResposta. Another exception type would leave the loop and
      // fail the test.
      r.SetResposta(c.resposta);
      ADD_FAILURE() << c.mensagem;
    } catch (const EOrviECFSemResposta& e) {
      EXPECT_EQ(e.what(), c.mensagem);
    }
  }
  TOrviECFEscECFRET b;
  // RET is four bytes, one for each of its parts, so three are refused.
  EXPECT_THROW(b.SetRET("abc"), EOrviECFErro);
}

// A known reason is written as number, dash and text, an unknown one as the bare number. An
// unknown category keeps its dash with nothing after it, as in "99-".
TEST(EscECFErros, CategoryAndReasonTexts) {
  struct Caso {
    int cat, ecf, spr;
    M marca;
    std::string texto;
  };
  // The reason is looked up by the ecf value within its category, and for category 16 also by
  // brand: the same 16 / 1 has a text for Epson and only its number for Bematech.
  const Caso casos[] = {
      {5, 1, 0, M::Outra,
       "Categoria: 5-Erro em Cupom Fiscal\r\nMotivo: 1-Comando enviado não pode ser executado, pois existe um Cupom "
       "Fiscal aberto."},
      {2, 9, 0, M::Outra, "Categoria: 2-Erro em parâmetro do comando\r\nMotivo: 9"},
      {6, 13, 0, M::Outra, "Categoria: 6-Erro em Comprovante Não Fiscal\r\nMotivo: 13-Comando de consumidor já executado no clichê"},
      {14, 2, 0, M::Outra, "Categoria: 14-Programação\r\nMotivo: 2-Índice de alíquota de ISSQN já existente  "},
      {12, 0, 0, M::Outra, "Categoria: 12-Sem Papel\r\nMotivo: 0"},
      {99, 1, 0, M::Outra, "Categoria: 99-\r\nMotivo: 1"},
      {16, 1, 5, M::Epson, "Categoria: 16-Erro específico do Fabricante\r\nMotivo: 1-Data / Hora não configurada."},
      {16, 1, 5, M::Bematech, "Categoria: 16-Erro específico do Fabricante\r\nMotivo: 1"},
  };
  for (const Caso& c : casos) EXPECT_EQ(DescreveErroEscECF(c.cat, c.ecf, c.spr, c.marca), c.texto) << c.cat;
  // This checks that Daruma has some text for reason 140, without fixing the wording: a missing
  // entry would give exactly the bare-number string on the right.
  EXPECT_NE(DescreveErroEscECF(16, 140, 0, M::Daruma), "Categoria: 16-Erro específico do Fabricante\r\nMotivo: 140");
}

// The description holds together, and every category the protocol defines has its text.
TEST(EscECFErros, TheDescriptionIsWholeAndNamesEveryCategory) {
  const TOrviECFProtocolo& p = *ProtocoloEscECF();
  EXPECT_NO_THROW(p.Verifica());
  for (int cat = 1; cat <= 16; ++cat) {
    const TOrviECFCodigoErro* c = p.TabelaErro("categorias")->Erro(cat);
    // ASSERT rather than EXPECT, because the next line dereferences the entry.
    ASSERT_NE(c, nullptr) << cat;
    // Category 12 alone carries the end-of-paper class. Giving that class to another category, or
    // taking it from this one, fails here.
    EXPECT_EQ(c->Classe == TOrviECFClasseErro::FimDePapel, cat == 12) << cat;
  }
}

// The library takes a command as text: the code as two upper-case hexadecimal digits, so 26
// becomes "1A" and 9 becomes "09", then each parameter followed by a bar.
TEST(EscECFDLL, LibraryTextOfACommand) {
  TOrviECFEscECFComando c;
  c.SetCMD(26);
  // One call may supply two fields, since a bar inside the added text is passed on as it is. Texts
  // typed by a user must therefore have their bars removed before they get here, as the VendeItem
  // cases below check.
  c.AddParamString("15|0");
  EXPECT_EQ(TOrviECFEscECFProtocoloEpsonDLL::TextoComando(c), "1A|15|0|");
  c.SetCMD(9);
  // The explicit length keeps the zero byte in the string. It must leave as the mark [NULL], as a
  // raw zero would end a C string early.
  c.AddParamString(std::string("a\0b", 3));
  EXPECT_EQ(TOrviECFEscECFProtocoloEpsonDLL::TextoComando(c), "09|a[NULL]b|");
}

TEST(EscECFTexto, DescriptionsAndTags) {
  // Accented letters lose their accent and the text is cut to 15 characters, so "Cartao de Credito
  // a vista" stops at "Credi".
  EXPECT_EQ(TOrviECFEscECF::AjustaDescricaoTabela("Cartão de Crédito à vista"), "Cartao de Credi");
  // The control byte becomes a blank. The literal is split because "\x01B" would be read as the
  // single byte 0x1B.
  EXPECT_EQ(TOrviECFEscECF::AjustaDescricaoTabela(std::string("A\x01") + "B"), "A B");
}

TEST(EscECFSerial, APrinterThatNeverAnswersTheSynLeavesTheDriverInactive) {
  auto peer = std::make_shared<platform::device::TSimulatedPeer>();
  // The peer waits for the byte 0x16 and is given no reply to send, so activation has to fail
  // after the port was opened. Both the driver and the device must then be inactive again.
  peer->Expect("\x16");
  platform::device::TPtyPeer pty(peer);
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfEscECF);
  ecf.Device().SetPorta(pty.SlavePath());
  ecf.ECF().Retentar = false;
  EXPECT_ANY_THROW(ecf.Ativar());
  EXPECT_FALSE(ecf.ECF().Ativo());
  EXPECT_FALSE(ecf.Device().Ativo());
  // Not a serial port: refused before anything is opened.
  ecf.Device().SetPorta("LPT1");
  try {
    ecf.Ativar();
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "A impressora: EscECF requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)");
  }
}

// ---- the driver over the Epson library, against the simulator ---------------

struct EscECFDLL {
  // The process id keeps test processes that run at the same time out of each other's folder. The
  // closing slash matters because file names are appended directly.
  std::string pasta = ::testing::TempDir() + "escecfdll" + std::to_string(::getpid()) + "/";
  // Initialised from pasta, so it must stay declared after it.
  std::string log = pasta + "chamadas.log";
  // Names of the environment variables set through Roteiro, kept so that the destructor can remove
  // them.
  std::vector<std::string> variaveis;
  // Starts from an empty folder even if an earlier run left one behind, points the library name at
  // the simulator and tells the simulator where to log its calls.
  EscECFDLL() {
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // This mapping outlives the fixture, so a test that points the name elsewhere must set it back
    // before it activates again.
    platform::lib::LibraryNames().Set("InterfaceEpson.dll", std::string(MVSIM_DIR) + "/libmvsim.so");
    ::setenv("MVSIM_LOG", log.c_str(), 1);
  }
  // Environment variables belong to the whole process: a scripted answer left behind would be
  // served to the next test. A name recorded twice does no harm, since unsetting a missing
  // variable is not an error.
  ~EscECFDLL() {
    ::unsetenv("MVSIM_LOG");
    for (const std::string& v : variaveis) ::unsetenv(v.c_str());
    // The overload with an error code does not throw when the folder cannot be removed; an
    // exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
  }
  // Scripts one answer or return value for the simulator. A second call with the same name
  // replaces the first, which lets a test change the printer's answer between two steps.
  void Roteiro(const std::string& nome, const std::string& resposta) {
    variaveis.push_back(nome);
    ::setenv(nome.c_str(), resposta.c_str(), 1);
  }
  // Returns the calls logged since the last Limpa(), one per line, or an empty text if the log
  // does not exist. The file is read in binary so that a CR LF inside a parameter survives the
  // comparison.
  std::string Chamadas() const {
    std::ifstream f(log, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // Opening with trunc empties the log, so that a later comparison sees the calls of one step and
  // not those of activation.
  void Limpa() const { std::ofstream(log, std::ios::trunc); }
  // The component on model ecfEscECF, its memory file in the test's folder, active.
  TOrviECFEscECF& Ativa(TOrviECF& ecf) {
    // The order matters: the model decides which driver ECF() gives, so it is set before the cast,
    // and the memory file's name is set before activation. The cast throws if the driver is
    // another one. The returned reference must not be used once ecf is gone.
    ecf.SetModelo(TOrviECFModelo::ecfEscECF);
    ecf.Device().SetPorta("DLL");
    ecf.ECF().Retentar = false;
    ecf.ECF().IntervaloAposComando = 0;
    auto& d = dynamic_cast<TOrviECFEscECF&>(ecf.ECF());
    d.NomeArqMemoria = pasta + "memoria.txt";
    ecf.Ativar();
    return d;
  }
};

TEST(EscECFDLL, ActivationReadsTheBrandAndClosesThePortWithTheDriver) {
  EscECFDLL s;
  // Declared after s and therefore destroyed first, so a port closed by the destructor still finds
  // the log folder and the simulator's settings. The tests below keep the same order.
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  // Setting the port to "DLL" is what selects the protocol over the Epson library.
  EXPECT_NE(dynamic_cast<TOrviECFEscECFProtocoloEpsonDLL*>(&d.EscECFProtocolo()), nullptr);
  EXPECT_EQ(d.MarcaECF(), "EPSON");
  EXPECT_EQ(d.ModeloStr(), "EPSON");
  EXPECT_EQ(d.Colunas(), 57);
  EXPECT_EQ(d.PaginaDeCodigo, 850);
  EXPECT_EQ(d.DecimaisPreco(), 2);
  EXPECT_EQ(d.DecimaisQtd(), 3);
  EXPECT_EQ(d.GetNumECF(), "001");
  EXPECT_EQ(d.GetNumVersao(), "01.00.00");
  EXPECT_EQ(d.GetSubModeloECF(), "TM-T900F");
  // Register 15, then the component's state.
  EXPECT_EQ(s.Chamadas(),
            "EPSON_Serial_Abrir_Porta|115200|0\nEPSON_Send_From_FileEX|1A|15|0|\nEPSON_Send_From_FileEX|1A|16|5|\n"
            "EPSON_Send_From_FileEX|1A|16|4|\n");
  // ComandoEnviado holds the last command sent, here the second of the two state reads.
  EXPECT_EQ(d.ComandoEnviado, "1A|16|4|");
  s.Limpa();
  ecf.Desativar();
  EXPECT_EQ(s.Chamadas(), "EPSON_Serial_Fechar_Porta\n");
  // A port the library will not close still leaves the driver inactive (the refusal is
  // logged), and the next activation opens it again.
  ecf.Ativar();
  // Makes the library's closing function return 2, which the driver treats as a refusal.
  s.Roteiro("MVSIM_RET_EPSON_Serial_Fechar_Porta", "2");
  const std::string arqLog = s.pasta + "ecf.log";
  d.ArqLOG = arqLog;
  EXPECT_NO_THROW(ecf.Desativar());
  EXPECT_FALSE(d.Ativo());
  std::ifstream f(arqLog, std::ios::binary);
  const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(texto.find("Erro: 2 ao Fechar a PortaPorta: DLL, usando: InterfaceEpson.dll"), std::string::npos) << texto;
  s.Limpa();
  ecf.Ativar();
  // The 33 characters are the whole opening call without its line end. It must come first: if the
  // driver still took its port for open after the failed closing, it would skip it.
  EXPECT_EQ(s.Chamadas().substr(0, 33), "EPSON_Serial_Abrir_Porta|115200|0");
}

TEST(EscECFDLL, ActivationFailuresAndAnswerForms) {
  EscECFDLL s;
  {
    // Each failure gets a component of its own in its own scope, so that nothing from a failed
    // activation reaches the next case.
    TOrviECF ecf;
    s.Roteiro("MVSIM_RET_EPSON_Serial_Abrir_Porta", "3");
    try {
      s.Ativa(ecf);
      ADD_FAILURE();
    } catch (const EOrviECFErro& e) {
      EXPECT_STREQ(e.what(), "Erro: 3 ao abrir a Porta: DLL, usando: InterfaceEpson.dll");
    }
    ::unsetenv("MVSIM_RET_EPSON_Serial_Abrir_Porta");
  }
  {
    // An empty register 15 is a printer that did not start; the driver is left inactive
    // and its library port closed.
    TOrviECF ecf;
    // An answer starts with five numbers, the category and the four RET values; the fields follow
    // them. This one reports success and has no fields.
    s.Roteiro("MVSIM_ESCECF_1A_15_0", "0|1|0|0|0");
    EXPECT_THROW(s.Ativa(ecf), EOrviECFNaoInicializado);
    EXPECT_FALSE(ecf.ECF().Ativo());
    EXPECT_NE(s.Chamadas().find("EPSON_Serial_Fechar_Porta"), std::string::npos);
    ::unsetenv("MVSIM_ESCECF_1A_15_0");
  }
  {
    // A library without the ESC/ECF export cannot carry the commands.
    TOrviECF ecf;
    // Points the library name at a file that does not exist, so loading fails at the first
    // function that activation needs.
    platform::lib::LibraryNames().Set("InterfaceEpson.dll", s.pasta + "nenhuma.so");
    try {
      s.Ativa(ecf);
      ADD_FAILURE();
    } catch (const EOrviECFErro& e) {
      EXPECT_STREQ(e.what(), "Erro ao carregar a função:EPSON_Serial_Abrir_Porta de: InterfaceEpson.dll");
    }
    EXPECT_FALSE(ecf.ECF().Ativo());
    // Restored here because the mapping is shared; the activation just below would otherwise fail
    // as well.
    platform::lib::LibraryNames().Set("InterfaceEpson.dll", std::string(MVSIM_DIR) + "/libmvsim.so");
  }
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  struct Caso {
    const char* roteiro;
    const char* retorno;  // MVSIM_RET_EPSON_Send_From_FileEX
    std::string texto;    // result, or the error message
  };
  // With category 0 the fields are returned without the closing bar, and the library's own return
  // value is ignored, as in the "X|Y" case that returns 1. That value is reported when there is no
  // answer text at all. Fewer than five numbers make the answer invalid. Category 12 gives the
  // short end-of-paper message in place of category and reason.
  const Caso casos[] = {
      {"0|1|0|0|0", "0", ""},
      {"0|1|0|0|0|X", "0", "X"},
      {"0|1|0|0|0|X|Y|", "1", "X|Y"},
      {"", "1", "Erro: 1 ao executar EPSON_Send_From_FileEX"},
      {"0|1|0", "0", "Resposta Inválida de EPSON_Send_From_FileEX"},
      {"5|1|0|0|0", "0",
       "Erro retornado pela Impressora: EPSON\r\n\r\nCategoria: 5-Erro em Cupom Fiscal\r\nMotivo: 1-Comando enviado "
       "não pode ser executado, pois existe um Cupom Fiscal aberto."},
      {"12|0|0|0|0", "0", "FIM DE PAPEL"},
  };
  for (const Caso& c : casos) {
    // The variable's name follows the command: 1A is the register read and 9 its first parameter.
    s.Roteiro("MVSIM_ESCECF_1A_9", c.roteiro);
    s.Roteiro("MVSIM_RET_EPSON_Send_From_FileEX", c.retorno);
    std::string r;
    // The result and the error message end up in the same string, so one expected column serves
    // both kinds of case.
    try {
      r = d.RetornaInfoECF("9");
    } catch (const EOrviECFErro& e) {
      r = e.what();
    }
    EXPECT_EQ(r, c.texto) << c.roteiro;
  }
  ::unsetenv("MVSIM_RET_EPSON_Send_From_FileEX");
}

TEST(EscECFDLL, LinkedReceiptsOfTwoEqualPaymentsTakeTheirOwnSequence) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  // Three fields per payment form: number, description and a flag.
  s.Roteiro("MVSIM_ESCECF_1A_14", "0|1|0|0|0|01|DINHEIRO|0|02|CARTAO|1|");
  s.Roteiro("MVSIM_ESCECF_04", "0|1|0|0|0|1000|");
  // The third field of this answer, 12345, is the gross sale that must appear in the memory file
  // at the end.
  s.Roteiro("MVSIM_ESCECF_08", "0|1|0|0|0|000010|28122026231000|12345|EP01|1|1|0|");
  d.AbreCupom();
  d.EfetuaPagamento("02", 10, "", true, 0);
  d.EfetuaPagamento("02", 10, "", true, 9);
  // A payment is remembered as form, amount and a last number. The last arguments 0 and 9 both end
  // up as 7, so the two payments leave identical records.
  EXPECT_EQ(d.RespostasComando.at("Pagto1"), "02|10|7");
  // The total is kept in hundredths: 10 + 10 is stored as 2000, and GetTotalPago() divides it back
  // to 20.
  EXPECT_EQ(d.RespostasComando.at("TotalPago"), "2000");
  EXPECT_EQ(d.GetTotalPago(), 20);
  s.Limpa();
  // Opening a linked receipt searches the records for an unused one with this form and amount,
  // sends its position and marks it with "*". The first call takes payment 1 and the second passes
  // over it to payment 2. Without the mark both would be sent as payment 1.
  d.AbreCupomVinculado("", "02", "", 10);
  d.AbreCupomVinculado("", "02", "", 10);
  const std::string c = s.Chamadas();
  EXPECT_NE(c.find("EPSON_Send_From_FileEX|08|1|02|1|1|"), std::string::npos) << c;
  EXPECT_NE(c.find("EPSON_Send_From_FileEX|08|2|02|1|1|"), std::string::npos) << c;
  EXPECT_EQ(d.RespostasComando.at("Pagto1"), "*02|10|7");
  EXPECT_EQ(d.RespostasComando.at("Pagto2"), "*02|10|7");
  // A third receipt for the same payment finds none left: the records stay as they are.
  d.AbreCupomVinculado("", "02", "", 10);
  EXPECT_EQ(d.RespostasComando.at("Pagto1"), "*02|10|7");
  EXPECT_EQ(d.RespostasComando.at("Pagto2"), "*02|10|7");
  // The memory is on disk, as the printer's gross sale stamps it.
  std::ifstream f(d.ArqMemoria());
  const std::string arq((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(arq.find("Pagto2=*02|10|7\r\n"), std::string::npos) << arq;
  EXPECT_NE(arq.find("VendaBruta=12345\r\n"), std::string::npos) << arq;
}

// The cases run one after another on a single active driver, so state left by one is seen by the
// next. Keep that in mind when reordering or inserting cases.
TEST(EscECFDLL, CommandParameters) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  struct Caso {
    std::function<void(TOrviECFEscECF&)> acao;
    // The command text as the library receives it, without the function name and the line end.
    std::string enviado;
  };
  // Numbers travel as integers followed by their number of decimals: 2.5 units become 2500 and 3,
  // a price of 4.99 becomes 499 and 2. A short item code is padded to three digits and a long one
  // cut to 14. Discounts send 0 and surcharges 1, and amounts lose their sign: -1.5 becomes 0, 1,
  // 150. The application text is padded to the 57 columns of this printer: "abc" and 54 blanks.
  const Caso casos[] = {
      {[](TOrviECFEscECF& e) { e.VendeItem("7", "ARROZ", "T01", 2.5, 4.99, 0, "UN-", "%", "D", 0); },
       "02|007|ARROZ|T01|UN|2500|3|499|2|T|"},
      {[](TOrviECFEscECF& e) { e.VendeItem(std::string(20, '9'), "X", "F", 1, 1, 0, "", "%", "D", 0); },
       "02|" + std::string(14, '9') + "|X|F||1000|3|100|2|T|"},
      // A "|" in a text, typed or escaped, would start a parameter of its own.
      {[](TOrviECFEscECF& e) { e.VendeItem("7", "ARROZ|5KG\\x7CTIPO 1", "T01", 1, 1, 0, "UN", "%", "D", 0); },
       "02|007|ARROZ 5KG TIPO 1|T01|UN|1000|3|100|2|T|"},
      {[](TOrviECFEscECF& e) { e.EstornaPagamento("01", "02", 3.5, "a|b"); }, "13|01|02|350|1|a b|"},
      {[](TOrviECFEscECF& e) { e.EfetuaPagamento("01", 5, "", false, 0); }, "04|01|500|1||7|"},
      {[](TOrviECFEscECF& e) { e.SubtotalizaCupom(-1.5, ""); }, "1D|0|1|150|"},
      {[](TOrviECFEscECF& e) { e.ReducaoZ(0); }, "15|||0|"},
      {[](TOrviECFEscECF& e) { e.AbreRelatorioGerencial(0); }, "0C|1|"},
      {[](TOrviECFEscECF& e) { e.DescontoAcrescimoItemAnterior(1, "A", "$", 3); }, "1B|1|1|100|3|"},
      {[](TOrviECFEscECF& e) { e.Suprimento(10, "", "", "", 0); }, "17|1|1000|[NULL]|"},
      {[](TOrviECFEscECF& e) { e.LeituraMemoriaFiscal(1, 2, true); }, "16|0|2|2|1|2|"},
      {[](TOrviECFEscECF& e) { e.IdentificaPAF("MV 1.0", "abc"); },
       "18|abc" + std::string(54, ' ') + "MV 1.0|"},
      {[](TOrviECFEscECF& e) { e.AbreCupom(); }, "01||||"},
      {[](TOrviECFEscECF& e) { e.CancelaItemVendido(2); }, "03|2|"},
      {[](TOrviECFEscECF& e) { e.CancelaItemVendidoParcial(2, 1.5); }, "97|2|1500|"},
      {[](TOrviECFEscECF& e) { e.CancelaDescontoAcrescimoItem(2, "D"); }, "1C|0|2|"},
      {[](TOrviECFEscECF& e) { e.CancelaDescontoAcrescimoSubTotal('A'); }, "1E|1|"},
      {[](TOrviECFEscECF& e) { e.SubtotalizaCupom(2, ""); }, "1D|1|1|200|"},
      {[](TOrviECFEscECF& e) { e.EstornaPagamento("01", "02", 3.5, "obs"); }, "13|01|02|350|1|obs|"},
      {[](TOrviECFEscECF& e) { e.AbreNaoFiscal("", "", ""); }, "10||||"},
      {[](TOrviECFEscECF& e) { e.RegistraItemNaoFiscal("03", 7.25, ""); }, "11|03|725|"},
      {[](TOrviECFEscECF& e) { e.Sangria(1.1, "", "", "", 0); }, "17|2|110|[NULL]|"},
      {[](TOrviECFEscECF& e) { e.AbreGaveta(); }, "06|"},
      {[](TOrviECFEscECF& e) { e.LeituraX(); }, "14|0|"},
      {[](TOrviECFEscECF& e) { e.ReducaoZ(platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 5)); },
       "15|28122026|231005|0|"},
      {[](TOrviECFEscECF& e) { e.AbreRelatorioGerencial(4); }, "0C|4|"},
      {[](TOrviECFEscECF& e) { e.FechaRelatorio(); }, "0A|1|"},
      {[](TOrviECFEscECF& e) { e.SegundaViaVinculado(); }, "0E|"},
      {[](TOrviECFEscECF& e) { e.ReimpressaoVinculado(); }, "0F|"},
      {[](TOrviECFEscECF& e) { e.CortaPapel(); }, "0B|"},
      {[](TOrviECFEscECF& e) { e.MudaHorarioVerao(true); }, "50|1|"},
      {[](TOrviECFEscECF& e) { e.MudaHorarioVerao(false); }, "50|0|"},
      {[](TOrviECFEscECF& e) {
         // After 16 come three choices: 0 to print or 1 to return the reading, 1 or 2 for the last
         // argument being false or true, and 1 for a date range or 2 for a number range. Dates are
         // day, month and year in eight digits.
         e.LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), platform::sys::EncodeDate(2026, 12, 28), false);
       },
       "16|0|1|1|01122026|28122026|"},
      {[](TOrviECFEscECF& e) {
         // The lines read are thrown away; this case is about the command, here 1 for the returned
         // reading, 1 for false and 2 for the number range 3 to 9.
         std::vector<std::string> linhas;
         e.LeituraMemoriaFiscalSerial(3, 9, linhas, false);
       },
       "16|1|1|2|3|9|"},
      {[](TOrviECFEscECF& e) {
         std::vector<std::string> linhas;
         e.LeituraMemoriaFiscalSerial(platform::sys::EncodeDate(2026, 12, 1), platform::sys::EncodeDate(2026, 12, 2),
                                      linhas, true);
       },
       "16|1|2|1|01122026|02122026|"},
      {[](TOrviECFEscECF& e) { e.CapturaXMLCupom("000010", "000012", 2); }, "96|2|000010|000012|"},
      {[](TOrviECFEscECF& e) { e.AbreCupomVinculado("", "02", "", 0); }, "08|1|02|1|1||||"},
      {[](TOrviECFEscECF& e) {
         // Closing a coupon with a consumer assigned sends the consumer first, as command 95 with
         // the document reduced to its digits. The closing command itself is covered by the next
         // case.
         e.Consumidor().AtribuiConsumidor("123.456.789-09", "Fulano de Tal", "Rua A, 1");
         e.FechaCupom("Volte sempre", 0);
       },
       "95|12345678909|Fulano de Tal|Rua A, 1|"},
      {[](TOrviECFEscECF& e) { e.FechaCupom("Volte sempre", 0); }, "05|0|1|Volte sempre|"},
      {[](TOrviECFEscECF& e) { e.FechaNaoFiscal("obs", 0); }, "12|1|obs[NULL]|"},
      {[](TOrviECFEscECF& e) { e.CancelaCupom(5); }, "07|5|"},
      {[](TOrviECFEscECF& e) { e.IdentificaOperador("Maria"); }, "9A|Maria|"},
      {[](TOrviECFEscECF& e) { e.LinhaRelatorioGerencial("linha", 0); }, "09|linha[NULL]|"},
  };
  for (const Caso& c : casos) {
    c.acao(d);
    const std::string calls = s.Chamadas();
    // A search and not an equality, because a step may also read registers around its command. The
    // function name before and the line end after the text keep a longer or shorter command from
    // matching.
    EXPECT_NE(calls.find("EPSON_Send_From_FileEX|" + c.enviado + "\n"), std::string::npos) << c.enviado << "\n" << calls;
    s.Limpa();
  }
  // Nothing is sent for a subtotal without discount, but the payment phase begins.
  d.SubtotalizaCupom(0, "");
  EXPECT_EQ(s.Chamadas(), "");
  EXPECT_TRUE(d.EmPagamento());
}

TEST(EscECFDLL, RefusedZIsRepeatedWithoutDateAtMostThreeTimes) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  s.Roteiro("MVSIM_ESCECF_15", "13|3|0|0|0");
  // The whole log is compared below, so the calls made by activation have to go first.
  s.Limpa();
  try {
    // The date given goes out on the first attempt only. The repeats leave date and time empty,
    // and the refusal of the third attempt is the one the caller gets.
    d.ReducaoZ(platform::sys::EncodeDateTime(2026, 12, 28, 23, 0, 0));
    ADD_FAILURE();
  } catch (const EOrviECFSemResposta& e) {
    EXPECT_STREQ(e.what(),
                 "Erro retornado pela Impressora: EPSON\r\n\r\nCategoria: 13-Relógio\r\nMotivo: 3-Relógio com data/hora "
                 "anterior ao último documento gravado na MFD.");
  }
  EXPECT_EQ(s.Chamadas(),
            "EPSON_Send_From_FileEX|15|28122026|230000|0|\n"
            "EPSON_Send_From_FileEX|15|||0|\n"
            "EPSON_Send_From_FileEX|15|||0|\n");
  // An open coupon (5-1) is cancelled and the Z tried again.
  s.Roteiro("MVSIM_ESCECF_15", "5|1|0|0|0");
  s.Limpa();
  EXPECT_THROW(d.ReducaoZ(0), EOrviECFSemResposta);
  // The cancelling command 1F goes between attempts and not after the last one, hence three
  // commands 15 but two 1F.
  EXPECT_EQ(s.Chamadas(),
            "EPSON_Send_From_FileEX|15|||0|\n"
            "EPSON_Send_From_FileEX|1F|\n"
            "EPSON_Send_From_FileEX|15|||0|\n"
            "EPSON_Send_From_FileEX|1F|\n"
            "EPSON_Send_From_FileEX|15|||0|\n");
}

TEST(EscECFDLL, ReadersStateAndTables) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  // Answers of this register group repeat the register's number first, so the value is the second
  // field.
  s.Roteiro("MVSIM_ESCECF_1A_1_1", "0|1|0|0|0|1|000123|");
  EXPECT_EQ(d.GetNumCupom(), "000123");
  s.Roteiro("MVSIM_ESCECF_1A_16_2", "0|1|0|0|0|1|");
  EXPECT_TRUE(d.GetPoucoPapel());
  s.Roteiro("MVSIM_ESCECF_1A_16_2", "0|1|0|0|0|0|");
  EXPECT_FALSE(d.GetPoucoPapel());
  // One register serves both readers: the fourteen digits are date and time, and the V after them
  // means daylight saving time.
  s.Roteiro("MVSIM_ESCECF_1A_9_0", "0|1|0|0|0|28122026231000V|");
  EXPECT_TRUE(d.GetHorarioVerao());
  EXPECT_EQ(d.GetDataHora(), platform::sys::EncodeDateTime(2026, 12, 28, 23, 10, 0));
  // A rate register with 9 fields builds two rates.
  s.Roteiro("MVSIM_ESCECF_1A_5_0", "0|1|0|0|0|01|T|1800|1000|02|S|500|0|x|");
  d.CarregaAliquotas();
  // Each rate takes four fields: number, type, rate and total, the last two in hundredths. Nine
  // fields are two rates, and the ninth is ignored. ASSERT protects the indexing that follows.
  ASSERT_EQ(d.Aliquotas().Count(), 2);
  EXPECT_EQ(d.Aliquotas()[0]->Indice, "T01");
  EXPECT_DOUBLE_EQ(d.Aliquotas()[0]->Aliquota, 18);
  EXPECT_DOUBLE_EQ(d.Aliquotas()[0]->Total, 10);
  EXPECT_EQ(d.Aliquotas()[1]->Tipo(), 'S');
  // An Epson printer without rates refuses the register (2 / 1): an empty table.
  s.Roteiro("MVSIM_ESCECF_1A_5_0", "2|1|0|0|0");
  d.CarregaAliquotas();
  EXPECT_EQ(d.Aliquotas().Count(), 0);
  s.Roteiro("MVSIM_ESCECF_1A_5_0", "2|2|0|0|0");
  EXPECT_THROW(d.CarregaAliquotas(), EOrviECFSemResposta);
  s.Roteiro("MVSIM_ESCECF_1A_5_0", "0|1|0|0|0|01|T|1800|1000|02|S|500|0|x|");
  d.CarregaAliquotas();
  // The lookup takes the text by reference and so needs a variable. "T1" must find the same entry
  // as the index "T01".
  std::string t = "T1";
  EXPECT_EQ(d.AchaICMSAliquota(t), d.Aliquotas()[0]);
  s.Limpa();
  // Rates 01 and 02 exist, so the new one is programmed as number 3, with 18 sent as 1800.
  d.ProgramaAliquota(18, 'T', "");
  EXPECT_NE(s.Chamadas().find("EPSON_Send_From_FileEX|51|3|T|1800|\n"), std::string::npos) << s.Chamadas();
  s.Limpa();
  std::string desc = "Troca";
  // The "+" sign is sent as the letter E.
  d.ProgramaComprovanteNaoFiscal(desc, "+", "");
  EXPECT_NE(s.Chamadas().find("|E|"), std::string::npos) << s.Chamadas();
  EXPECT_NE(s.Chamadas().find("EPSON_Send_From_FileEX|55|1|Troca|E|\n"), std::string::npos) << s.Chamadas();
  s.Limpa();
  desc = "Cartao";
  d.ProgramaFormaPagamento(desc, true, "");
  EXPECT_NE(s.Chamadas().find("EPSON_Send_From_FileEX|54|1|Cartao|1|\n"), std::string::npos) << s.Chamadas();
  s.Limpa();
  desc = "Conferencia";
  d.ProgramaRelatorioGerencial(desc, "");
  EXPECT_NE(s.Chamadas().find("EPSON_Send_From_FileEX|56|1|Conferencia|\n"), std::string::npos) << s.Chamadas();
  // State: 16|5 = 10 while subtotalled is payment; 0, 16|4 = 3, register 8 field 2 = 1 is free.
  s.Roteiro("MVSIM_ESCECF_1A_16_5", "0|1|0|0|0|10|");
  // A zero subtotal sends nothing to the printer but starts the payment phase in the driver.
  // GetEstado() needs that as well as the 10 from register 16|5.
  d.SubtotalizaCupom(0, "");
  EXPECT_EQ(d.GetEstado(), TOrviECFEstado::estPagamento);
  s.Roteiro("MVSIM_ESCECF_1A_16_5", "0|1|0|0|0|0|");
  s.Roteiro("MVSIM_ESCECF_1A_16_4", "0|1|0|0|0|3|");
  s.Roteiro("MVSIM_ESCECF_1A_8_0", "0|1|0|0|0|28122026|1|000001|1500000|");
  // Success without fields, so this register does not ask for a Z in the checks below.
  s.Roteiro("MVSIM_ESCECF_1A_99_21", "0|1|0|0|0|");
  EXPECT_EQ(d.GetEstado(), TOrviECFEstado::estLivre);
  // Epson with a = 0 stays blocked unless register 99|21 asks for the Z.
  s.Roteiro("MVSIM_ESCECF_1A_8_0", "0|1|0|0|0|28122026|0|000001|1500000|");
  EXPECT_EQ(d.GetEstado(), TOrviECFEstado::estBloqueada);
  // A 2 in the second field means that a Z is due.
  s.Roteiro("MVSIM_ESCECF_1A_8_0", "0|1|0|0|0|28122026|2|000001|1500000|");
  EXPECT_EQ(d.GetEstado(), TOrviECFEstado::estRequerZ);
}

// The readers of one register's field: the register asked, the field by its place as the
// printer sent it, amounts in hundredths; a field the answer lacks is an error.
TEST(EscECFDLL, ReadersOfOneRegistersField) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  // Wraps a text reader of the base class, given as a member pointer, so that readers of different
  // result types fit in one table. It captures the pointer by value, so the wrapper stays valid
  // after this helper returns.
  auto texto = [](std::string (TOrviECFClass::*f)()) {
    return [f](TOrviECFEscECF& e) { return (e.*f)(); };
  };
  auto valor = [](double (TOrviECFClass::*f)()) {
    // The invariant settings give a decimal point whatever the machine's locale, so the table can
    // hold texts like "1234.56".
    return [f](TOrviECFEscECF& e) { return platform::sys::FloatToStr((e.*f)(), platform::sys::InvariantFormatSettings()); };
  };
  auto flag = [](bool (TOrviECFClass::*f)()) {
    return [f](TOrviECFEscECF& e) { return std::string((e.*f)() ? "S" : "N"); };
  };
  using E = TOrviECFClass;
  // An empty roteiro marks a reader that must answer without asking the printer. Texts keep their
  // blanks, as in " AB123 ", and an amount that is not a number, such as "abc", reads as 0 and is
  // not an error.
  const struct {
    std::string roteiro, resposta;
    std::function<std::string(TOrviECFEscECF&)> leitor;
    std::string esperado;
  } casos[] = {
      {"1A_15_4", " AB123 |", texto(&E::GetNumSerie), " AB123 "},
      {"1A_15_8", "12345678000190|", texto(&E::GetCNPJ), "12345678000190"},
      {"1A_15_9", "ISENTO|", texto(&E::GetIE), "ISENTO"},
      {"1A_15_10", "|", texto(&E::GetIM), ""},
      {"1A_1_2", "2|000045|", texto(&E::GetNumGNF), "000045"},
      {"1A_1_4", "4| 0012|", texto(&E::GetNumCRZ), " 0012"},
      {"1A_1_5", "5|000100|", texto(&E::GetNumCCF), "000100"},
      {"1A_1_7", "7|000007|", texto(&E::GetNumCFD), "000007"},
      {"1A_1_8", "8|000008|", texto(&E::GetNumCDC), "000008"},
      {"1A_1_9", "9|000009|", texto(&E::GetNumGRG), "000009"},
      {"1A_1_10", "10|000010|", texto(&E::GetNumGNFC), "000010"},
      {"1A_1_11", "11|000011|", texto(&E::GetNumCFC), "000011"},
      {"1A_1_14", "14|000014|", texto(&E::GetNumNCN), "000014"},
      {"1A_1_15", "15|0730|", texto(&E::GetNumReducoesZRestantes), "0730"},
      {"1A_8_0", "28122026|1|000321|", texto(&E::GetNumCOOInicial), "000321"},
      {"1A_4_1", "1|123456|", valor(&E::GetGrandeTotal), "1234.56"},
      {"1A_4_2", "2|1000|", valor(&E::GetVendaBruta), "10"},
      {"1A_4_3", "3|5|", valor(&E::GetTotalCancelamentos), "0.05"},
      {"1A_4_4", "4|abc|", valor(&E::GetTotalDescontos), "0"},
      {"1A_4_5", "5|250|", valor(&E::GetTotalCancelamentosISSQN), "2.5"},
      {"1A_4_6", "6|0|", valor(&E::GetTotalDescontosISSQN), "0"},
      {"1A_4_8", "8|199|", valor(&E::GetTotalAcrescimos), "1.99"},
      {"1A_4_9", "9|100|", valor(&E::GetTotalAcrescimosISSQN), "1"},
      {"1A_7_21", "21|700|", valor(&E::GetTotalTroco), "7"},
      {"1A_16_1", "1|", flag(&E::GetGavetaAberta), "S"},
      {"1A_16_1", "0|", flag(&E::GetGavetaAberta), "N"},
      {"", "", texto(&E::GetUsuarioAtual), "1"},
      {"", "", flag(&E::GetParamDescontoISSQN), "S"},
  };
  for (const auto& c : casos) {
    if (!c.roteiro.empty()) s.Roteiro("MVSIM_ESCECF_" + c.roteiro, "0|1|0|0|0|" + c.resposta);
    s.Limpa();
    EXPECT_EQ(c.leitor(d), c.esperado) << c.roteiro;
    // Turns the script's name into the register asked: "1A_15_4" loses its first three characters
    // and becomes "15|4".
    std::string registrador = c.roteiro.empty() ? "" : c.roteiro.substr(3);
    for (char& ch : registrador)
      if (ch == '_') ch = '|';
    // Equality proves that a reader makes exactly one register read, or none at all for the cases
    // without a script.
    EXPECT_EQ(s.Chamadas(), c.roteiro.empty() ? "" : "EPSON_Send_From_FileEX|1A|" + registrador + "|\n") << c.roteiro;
  }
  // A register without the field: the list's error, not an empty value.
  s.Roteiro("MVSIM_ESCECF_1A_1_4", "0|1|0|0|0|4|");
  try {
    d.GetNumCRZ();
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
}

// The item's and the subtotal's steps keep the fields of a whole answer in the response memory and
// write the memory file; a short answer keeps none of them (the file still written), a refusal
// keeps nothing and writes nothing.
TEST(EscECFDLL, ItemStepsKeepTheirAnswerInTheMemoryFile) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  struct Caso {
    const char* nome;
    std::string roteiro, campos;  // the command's answer variable and its fields
    std::function<void(TOrviECFEscECF&)> acao;
    std::string enviado, guardado;  // the library's calls; the kept entries, "name=value;" each
  };
  // When an answer has two amounts the item's comes first and the subtotal second, so "150|850|"
  // is kept as TotalItem=150 and SubTotal=850. The reversed payment's four fields are document
  // number, date and time, gross sale and serial number.
  const Caso casos[] = {
      {"item", "MVSIM_ESCECF_03", "1000|", [](TOrviECFEscECF& e) { e.CancelaItemVendido(2); }, "03|2|", "SubTotal=1000;"},
      {"receipt's item", "MVSIM_ESCECF_03", "900|", [](TOrviECFEscECF& e) { e.CancelaItemNaoFiscal(4); }, "03|4|",
       "SubTotal=900;"},
      {"part of an item", "MVSIM_ESCECF_97", "150|850|", [](TOrviECFEscECF& e) { e.CancelaItemVendidoParcial(2, 1.5); },
       "97|2|1500|", "SubTotal=850;TotalItem=150;"},
      {"item's discount", "MVSIM_ESCECF_1C", "499|1248|",
       [](TOrviECFEscECF& e) { e.CancelaDescontoAcrescimoItem(2, "D"); }, "1C|0|2|", "SubTotal=1248;TotalItem=499;"},
      {"item's surcharge", "MVSIM_ESCECF_1C", "499|1248|",
       [](TOrviECFEscECF& e) { e.CancelaDescontoAcrescimoItem(2, "A"); }, "1C|1|2|", "SubTotal=1248;TotalItem=499;"},
      {"subtotal's discount", "MVSIM_ESCECF_1E", "1248|",
       [](TOrviECFEscECF& e) { e.CancelaDescontoAcrescimoSubTotal('D'); }, "1E|0|", "SubTotal=1248;"},
      {"discount by percentage", "MVSIM_ESCECF_1B", "449|1198|",
       [](TOrviECFEscECF& e) { e.DescontoAcrescimoItemAnterior(10, "D", "%", 2); }, "1B|0|0|1000|2|",
       "SubTotal=1198;TotalItem=449;"},
      {"surcharge by amount", "MVSIM_ESCECF_1B", "549|1298|",
       [](TOrviECFEscECF& e) { e.DescontoAcrescimoItemAnterior(0.5, "A", "$", 2); }, "1B|1|1|50|2|",
       "SubTotal=1298;TotalItem=549;"},
      {"payment reversed", "MVSIM_ESCECF_13", "000011|28122026231500|12500|EP01|",
       [](TOrviECFEscECF& e) { e.EstornaPagamento("01", "02", 3.5, "obs"); }, "13|01|02|350|1|obs|",
       "COO=000011;DataHora=28122026231500;NumSerie=EP01;VendaBruta=12500;"},
  };
  // Lists the response memory as "name=value;" entries, in name order because it is a map.
  auto entradas = [&d] {
    std::string t;
    for (const auto& [nome, valor] : d.RespostasComando) t += nome + "=" + valor + ";";
    return t;
  };
  // Opens the file again on each call, because the steps rewrite it and the test removes it in
  // between.
  auto arquivo = [&d] {
    std::ifstream f(d.ArqMemoria(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  for (const Caso& c : casos) {
    // The memory and the file are cleared first, so whatever is found afterwards was put there by
    // this step.
    d.RespostasComando.clear();
    std::filesystem::remove(d.ArqMemoria());
    s.Roteiro(c.roteiro, "0|1|0|0|0|" + c.campos);
    s.Limpa();
    c.acao(d);
    // 23 is the length of "EPSON_Send_From_FileEX|". Comparing just the start of the log allows
    // the step to read registers after its command.
    EXPECT_EQ(s.Chamadas().substr(0, 23 + c.enviado.size()), "EPSON_Send_From_FileEX|" + c.enviado) << c.nome;
    const std::string kept = entradas();
    // Splits the expected text at each semicolon, so its last entry needs one too or it would be
    // passed over. "SubTotal=850;TotalItem=150;" gives two entries.
    for (std::size_t i = 0, f; (f = c.guardado.find(';', i)) != std::string::npos; i = f + 1) {
      const std::string entrada = c.guardado.substr(i, f - i);
      // The semicolon added to the entry stops a value from matching the beginning of a longer
      // one, such as 100 within 1000.
      EXPECT_NE(kept.find(entrada + ";"), std::string::npos) << c.nome << ": " << kept;
      EXPECT_NE(arquivo().find(entrada + "\r\n"), std::string::npos) << c.nome << ": " << arquivo();
    }
    // A short answer: none of the fields, the file written all the same.
    d.RespostasComando.clear();
    std::filesystem::remove(d.ArqMemoria());
    s.Roteiro(c.roteiro, "0|1|0|0|0|");
    c.acao(d);
    // One entry may remain after a short answer, but it must be neither the subtotal nor the
    // document number.
    EXPECT_TRUE(d.RespostasComando.size() <= 1 && !d.RespostasComando.contains("SubTotal") &&
                !d.RespostasComando.contains("COO"))
        << c.nome << ": " << entradas();
    EXPECT_TRUE(std::filesystem::exists(d.ArqMemoria())) << c.nome;
    // A refusal: the memory as it was, no file written.
    d.RespostasComando = {{"SubTotal", "1"}};
    std::filesystem::remove(d.ArqMemoria());
    s.Roteiro(c.roteiro, "5|1|0|0|0");
    EXPECT_THROW(c.acao(d), EOrviECFErro) << c.nome;
    EXPECT_EQ(d.RespostasComando, (std::map<std::string, std::string>{{"SubTotal", "1"}})) << c.nome;
    EXPECT_FALSE(std::filesystem::exists(d.ArqMemoria())) << c.nome;
  }
}

// The steps that open or close a document, or sell, end the payment phase the driver follows
// once the printer accepts them; a refused one leaves it.
TEST(EscECFDLL, AcceptedStepsEndThePaymentPhase) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  const std::vector<std::pair<const char*, std::function<void(TOrviECFEscECF&)>>> casos = {
      {"MVSIM_ESCECF_01", [](TOrviECFEscECF& e) { e.AbreCupom(); }},
      {"MVSIM_ESCECF_02", [](TOrviECFEscECF& e) { e.VendeItem("7", "ARROZ", "T01", 1, 1, 0, "UN", "%", "D", 0); }},
      {"MVSIM_ESCECF_05", [](TOrviECFEscECF& e) { e.FechaCupom("", 0); }},
      {"MVSIM_ESCECF_0A", [](TOrviECFEscECF& e) { e.FechaRelatorio(); }},
      {"MVSIM_ESCECF_10", [](TOrviECFEscECF& e) { e.AbreNaoFiscal("", "", ""); }},
      {"MVSIM_ESCECF_11", [](TOrviECFEscECF& e) { e.RegistraItemNaoFiscal("03", 7.25, ""); }},
      {"MVSIM_ESCECF_12", [](TOrviECFEscECF& e) { e.FechaNaoFiscal("", 0); }},
  };
  for (const auto& [roteiro, acao] : casos) {
    d.Consumidor().SetEnviado(true);
    // Starts the payment phase anew in each round, because the accepted step of the round before
    // ended it.
    d.SubtotalizaCupom(0, "");
    ASSERT_TRUE(d.EmPagamento());
    // The refusal is tried first: it must leave the phase as it is, so the same subtotal then
    // serves for the accepted run.
    s.Roteiro(roteiro, "5|1|0|0|0");
    EXPECT_THROW(acao(d), EOrviECFErro) << roteiro;
    EXPECT_TRUE(d.EmPagamento()) << roteiro;
    s.Roteiro(roteiro, "0|1|0|0|0|");
    acao(d);
    EXPECT_FALSE(d.EmPagamento()) << roteiro;
  }
}

TEST(EscECFDLL, OtherBrandsDecimalsAndTags) {
  EscECFDLL s;
  // This answer replaces the one the simulator gives by default, and has to be scripted before
  // activation because the brand is read there.
  s.Roteiro("MVSIM_ESCECF_1A_15_0", "0|1|0|0|0|Bematech|MP-4000|x|x|3|x|x|x|x|x|x|4|x|01.00.02|x|x|x|x|x|01.00|");
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  EXPECT_TRUE(d.IsBematech());
  // The twelfth field of register 15 gives the price decimals and the thirteenth those of the
  // quantity. A 4 is taken as 3 for the price, and the unreadable "x" gives 3 for the quantity.
  EXPECT_EQ(d.DecimaisPreco(), 3);
  EXPECT_EQ(d.DecimaisQtd(), 3);
  EXPECT_EQ(d.Colunas(), 48);
  EXPECT_EQ(d.PaginaDeCodigo, 852);  // the library's, kept for brands other than Epson
  EXPECT_EQ(d.NumMaxLinhasRodape(), 20);
  EXPECT_EQ(d.GetNumECF(), "3");
  EXPECT_EQ(d.ArqMemoria(), s.pasta + "memoria.txt");
  // The length is explicit because the sequence ends in a zero byte, which a plain literal would
  // lose.
  EXPECT_EQ(d.TraduzirTag("</s>"), std::string("\x1B\x2D\x00", 3));
  EXPECT_EQ(d.TraduzirTag("<xyz>"), "");
  // Bematech drops the ESC before a line feed; the others keep it.
  EXPECT_EQ(d.AjustaQuebrasLinha("a\nb\x1B\nc"), "a\r\nb\nc");
  ecf.Desativar();
  s.Roteiro("MVSIM_ESCECF_1A_15_0", "0|1|0|0|0|ACME|IF|x|x|7|x|x|x|x|x|x|x|1|01.00.00|");
  // Brand and decimals are read again on each activation, so the same driver object now describes
  // another printer. Here the price field is the unreadable one and gives 2, while the quantity
  // field gives 1.
  ecf.Ativar();
  EXPECT_EQ(d.DecimaisPreco(), 2);
  EXPECT_EQ(d.DecimaisQtd(), 1);
  EXPECT_EQ(d.ModeloStr(), "ACME");
}

TEST(EscECFDLL, CancelAfterTwoLinkedReceiptsReversesThemFirst) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  s.Roteiro("MVSIM_ESCECF_1A_1_1", "0|1|0|0|0|1|50|");
  s.Roteiro("MVSIM_ESCECF_1A_99_09", "0|1|0|0|0|27|");
  // Documents 50 and 49 can be reversed and 48 is refused, which tells the driver that 48 is the
  // coupon itself.
  s.Roteiro("MVSIM_ESCECF_0D_48", "7|9|0|0|0");
  s.Limpa();
  // With 0 the driver starts from the last document, 50, reverses downwards until the printer
  // refuses one, and then cancels that number.
  d.CancelaCupom(0);
  const std::string c = s.Chamadas();
  const std::size_t a = c.find("|0D|50|"), b = c.find("|0D|49|"), x = c.find("|0D|48|"), k = c.find("|07|48|");
  ASSERT_NE(k, std::string::npos) << c;
  // npos is larger than any position, so once k is known to be found this chain also proves that
  // the three reversals are in the log.
  EXPECT_TRUE(a < b && b < x && x < k) << c;
  EXPECT_EQ(c.find("|07|50|"), std::string::npos) << c;
  // The first reversal refused: its error stands.
  s.Roteiro("MVSIM_ESCECF_0D_50", "7|6|0|0|0");
  // A refusal on the first document is passed to the caller; one that comes after a successful
  // reversal just ends the sequence, as above.
  EXPECT_THROW(d.EstornaCCD(50, false), EOrviECFSemResposta);
  EXPECT_EQ(d.EstornaCCD(49, false), 1);
}

TEST(EscECFDLL, LibraryFilesRunOnTheMakersDriverAndThePortComesBack) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  const std::string params = ecf.Device().ParamsString();
  s.Limpa();
  // While this runs another driver uses the port settings, so the checks after it compare port,
  // parameters and protocol with what was there before.
  d.EspelhoMFD_DLL(1, 2, s.pasta + "espelho.txt", {TOrviECFTipoDocumento::docTodos});
  const std::string c = s.Chamadas();
  EXPECT_NE(c.find("EPSON_Obter_Dados_MF_MFD|"), std::string::npos) << c;
  EXPECT_TRUE(std::filesystem::exists(s.pasta + "espelho.txt"));
  // This driver is back on its own port and active again.
  EXPECT_TRUE(d.Ativo());
  EXPECT_EQ(ecf.Device().Porta(), "DLL");
  EXPECT_EQ(ecf.Device().ParamsString(), params);
  EXPECT_NE(dynamic_cast<TOrviECFEscECFProtocoloEpsonDLL*>(&d.EscECFProtocolo()), nullptr);
  // A library that writes nothing fails the operation, and the driver still comes back.
  s.Roteiro("MVSIM_SEM_ARQUIVO", "1");
  EXPECT_THROW(d.EspelhoMFD_DLL(1, 2, s.pasta + "outro.txt", {TOrviECFTipoDocumento::docTodos}), EOrviECFErro);
  // Reactivation must happen on the failure path too, or one failed export would leave the program
  // without a printer.
  EXPECT_TRUE(d.Ativo());
  EXPECT_EQ(ecf.Device().Porta(), "DLL");
}

TEST(EscECFDLL, CouponNumberAndLastZOfAnEpsonPrinter) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  // Field 1 not "1": asked five times, then nothing.
  s.Roteiro("MVSIM_ESCECF_1A_1_1", "0|1|0|0|0|2|000123|");
  s.Limpa();
  EXPECT_EQ(d.GetNumCupom(), "");
  std::string c = s.Chamadas();
  int n = 0;
  // Restarting at p + 1 finds each occurrence of the register read once, one per attempt.
  for (std::size_t p = c.find("|1A|1|1|"); p != std::string::npos; p = c.find("|1A|1|1|", p + 1)) ++n;
  EXPECT_EQ(n, 5);
  s.Roteiro("MVSIM_ESCECF_1A_5_0", "0|1|0|0|0|01|T|1800|0|");
  // The current CRZ is 3, and that number is then used to ask registers 17 and 99 for the
  // reduction.
  s.Roteiro("MVSIM_ESCECF_1A_1_4", "0|1|0|0|0|1|3|");
  // In order: CRZ, day of movement, issue time, CRO, first document, last document, a field not
  // used here, gross sale and discount, all amounts in hundredths. Groups of type, rate and total
  // close the answer: T at 18% has 1000, while F1 with 50 and F2 with 25 add up to the 75 of tax
  // substitution.
  s.Roteiro("MVSIM_ESCECF_1A_17_3",
            "0|1|0|0|0|3|27122026|27122026230000|1|000010|20|x|150000|100|0|0|0|0|0|T|1800|100000|F1|0|5000|F2|0|"
            "2500|");
  // No non-taxed totalisers in 99|30 (n = 0, m = 0): the counters and the grand total only.
  std::string f;
  // Positions count from 0: 11 is GNF, 14 to 17 are CCF, CFD, CCDC and GRG, 19 is CFC and 22 the
  // grand total in hundredths. The distinct values 5 to 10 make a shift by one field visible.
  const char* campos[] = {"x", "x", "x", "x", "0", "0", "x", "0", "x", "0", "x", "5",  "x", "x", "6",
                          "7", "8", "9", "x", "10", "x", "x", "1500000"};
  for (const char* v : campos) f += std::string(v) + "|";
  // Fills positions 23 to 35, so that the tail with its two zero counts starts at position 36.
  for (int i = 23; i < 36; ++i) f += "x|";
  f += "0|x|0|x|x|0|0|";
  s.Roteiro("MVSIM_ESCECF_1A_99_30&3", "0|1|0|0|0|" + f);
  d.GetDadosUltimaReducaoZ();
  const TOrviECFDadosRZ& z = d.DadosReducaoZClass();
  EXPECT_EQ(z.CRZ, 3);
  EXPECT_EQ(z.COO, 20);
  EXPECT_EQ(z.CRO, 1);
  EXPECT_EQ(z.NumeroCOOInicial, "000010");
  EXPECT_EQ(z.DataDoMovimento(), platform::sys::EncodeDate(2026, 12, 27));
  EXPECT_DOUBLE_EQ(z.ValorVendaBruta, 1500);
  EXPECT_DOUBLE_EQ(z.DescontoICMS, 1);
  EXPECT_DOUBLE_EQ(z.SubstituicaoTributariaICMS, 75);
  ASSERT_EQ(z.TodasAliquotas().Count(), 1);
  EXPECT_DOUBLE_EQ(z.TodasAliquotas()[0]->Total, 1000);
  EXPECT_EQ(z.GNF, 5);
  EXPECT_EQ(z.CCF, 6);
  EXPECT_EQ(z.CFD, 7);
  EXPECT_EQ(z.CCDC, 8);
  EXPECT_EQ(z.GRG, 9);
  EXPECT_EQ(z.CFC, 10);
  EXPECT_DOUBLE_EQ(z.ValorGrandeTotal, 15000);
  // The printer's own "ERRO:" text, and a CRZ that is not a number.
  s.Roteiro("MVSIM_ESCECF_1A_17_3", "0|1|0|0|0|Erro: CRZ inexistente|");
  try {
    d.GetDadosUltimaReducaoZ();
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Erro: CRZ inexistente");
  }
  // Without a numeric CRZ there is no reduction to ask for, so reading stops with a message of its
  // own.
  s.Roteiro("MVSIM_ESCECF_1A_1_4", "0|1|0|0|0|1|x|");
  EXPECT_THROW(
      {
        try {
          d.GetDadosUltimaReducaoZ();
        } catch (const EOrviECFErro& e) {
          EXPECT_STREQ(e.what(), "Erro ao obter CRZ atual");
          throw;
        }
      },
      EOrviECFErro);
}

TEST(EscECFDLL, CouponCycleThroughTheComponent) {
  EscECFDLL s;
  TOrviECF ecf;
  // The returned driver is not needed yet: this test works through the component, which resolves
  // rates and payment forms before it calls the driver.
  s.Ativa(ecf);
  s.Roteiro("MVSIM_ESCECF_1A_5_0", "0|1|0|0|0|01|T|1800|0|");
  s.Roteiro("MVSIM_ESCECF_01", "0|1|0|0|0|000010|28122026231000|12345|EP01|");
  s.Roteiro("MVSIM_ESCECF_02", "0|1|0|0|0|1|1248|1248|");
  s.Roteiro("MVSIM_ESCECF_1A_14_0", "0|1|0|0|0|01|DINHEIRO|0|");
  s.Roteiro("MVSIM_ESCECF_04", "0|1|0|0|0|0|");
  s.Roteiro("MVSIM_ESCECF_05", "0|1|0|0|0|000010|28122026231100|13593|");
  s.Limpa();
  ecf.AbreCupom();
  ecf.VendeItem("789", "ARROZ TIPO 1", "T1", 2.5, 4.99);
  ecf.VendeItem("790", "FEIJAO", "18", 1, 1);
  ecf.SubtotalizaCupom();
  // 2.5 units at 4.99 are 12.475, which the scripted printer rounds to 1248 hundredths; this
  // payment sends the same amount.
  ecf.EfetuaPagamento("01", 12.48);
  ecf.FechaCupom("Volte sempre");
  // Rates, then the items with the index the text resolves to ("T1" and "18" both T01),
  // the gross sale after each item for the memory's stamp, the forms before the first payment,
  // and the closing text with CR LF on this brand over the library.
  EXPECT_EQ(s.Chamadas(),
            "EPSON_Send_From_FileEX|01||||\n"
            "EPSON_Send_From_FileEX|1A|6|0|\n"
            "EPSON_Send_From_FileEX|1A|5|0|\n"
            "EPSON_Send_From_FileEX|02|789|ARROZ TIPO 1|T01|UN|2500|3|499|2|T|\n"
            "EPSON_Send_From_FileEX|1A|4|2|\n"
            "EPSON_Send_From_FileEX|02|790|FEIJAO|T01|UN|1000|3|100|2|T|\n"
            "EPSON_Send_From_FileEX|1A|4|2|\n"
            "EPSON_Send_From_FileEX|1A|14|0|\n"
            "EPSON_Send_From_FileEX|04|01|1248|1||7|\n"
            "EPSON_Send_From_FileEX|05|0|1|Volte sempre\r\n|\n");
  auto& d = dynamic_cast<TOrviECFEscECF&>(ecf.ECF());
  EXPECT_EQ(d.RespostasComando.at("COO"), "000010");
  // The closing answer replaces the 12345 kept from the opening: 12345 + 1248 is 13593.
  EXPECT_EQ(d.RespostasComando.at("VendaBruta"), "13593");
  EXPECT_FALSE(d.EmPagamento());
}

TEST(EscECFDLL, BematechLastZFromTheFiscalMemoryReading) {
  EscECFDLL s;
  s.Roteiro("MVSIM_ESCECF_1A_15_0", "0|1|0|0|0|BEMATECH|MP-4000|x|x|1|x|x|x|x|x|x|2|3|01.00.01|");
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  s.Roteiro("MVSIM_ESCECF_1A_5_0", "0|1|0|0|0|01|T|1800|0|");
  s.Roteiro("MVSIM_ESCECF_1A_1_4", "0|1|0|0|0|1|3|");
  // Register 17 holds another reduction on this printer.
  s.Roteiro("MVSIM_ESCECF_1A_17_3", "0|1|0|0|0|2|26122026|");
  s.Roteiro("MVSIM_ESCECF_1A_8_0", "0|1|0|0|0|28122026|1|000001|1500000|");
  // Pads a totaliser to 24 characters, so that two of them share a printed line of 48. The text
  // must not be longer than that, or the subtraction wraps and the string cannot be built.
  auto metade = [](const std::string& t) { return t + std::string(24 - t.size(), ' '); };
  const std::string leitura = "CRZ   CRO   COO   DATA\r\n"
                              "0003       001  000000020  27/12/2026 23:00:00\r\n"
                              "CFC   VENDA BRUTA\r\n"
                              "000004 1.500,00\r\n" +
                              metade("DT = 1,00") + metade("T18,00% = 1.000,00") + "\r\n" + metade("F1 = 50,00") +
                              metade("F2 = 25,00") + "\r\n" + std::string(40, '-') + "\r\n" + metade("CT = 9,00") +
                              "\r\n";
  // The reading is asked for as returned text, by number, from reduction 3 to 3.
  s.Roteiro("MVSIM_ESCECF_16_1_1_2_3_3", "0|1|0|0|0|" + leitura);
  d.GetDadosUltimaReducaoZ();
  const TOrviECFDadosRZ& z = d.DadosReducaoZClass();
  EXPECT_EQ(z.CRZ, 3);
  EXPECT_EQ(z.CRO, 1);
  EXPECT_EQ(z.COO, 20);
  EXPECT_EQ(z.CFC, 4);
  EXPECT_EQ(z.DataDoMovimento(), platform::sys::EncodeDate(2026, 12, 27));
  EXPECT_DOUBLE_EQ(z.ValorVendaBruta, 1500);
  EXPECT_DOUBLE_EQ(z.DescontoICMS, 1);
  // The F1 and F2 columns of the reading are added together: 50 + 25.
  EXPECT_DOUBLE_EQ(z.SubstituicaoTributariaICMS, 75);
  ASSERT_EQ(z.TodasAliquotas().Count(), 1);
  EXPECT_DOUBLE_EQ(z.TodasAliquotas()[0]->Total, 1000);
  // Lines after the rule are not totalisers.
  EXPECT_NE(z.CancelamentoICMS, 9);
  // The scripted reading has no grand total; the value comes from the fourth field of register 8,
  // 1500000 hundredths.
  EXPECT_DOUBLE_EQ(z.ValorGrandeTotal, 15000);
}

TEST(EscECFDLL, TagsOfTheBrand) {
  EscECFDLL s;
  TOrviECF ecf;
  TOrviECFEscECF& d = s.Ativa(ecf);
  // Epson: a bar code's line feeds and carriage returns are escaped.
  const std::string r = d.TraduzirTagBloco("<ce>", "a\nb\rc");
  // ESC is put before each of the two control characters and the rest of the bar code's text is
  // unchanged.
  EXPECT_EQ(r, "a\x1B\nb\x1B\rc");
  EXPECT_EQ(d.TraduzirTag("<n>"), "\x1B\x01");
}

}  // namespace
}  // namespace devices::ecf
