// The Epson frames and return codes, without a printer.
#include "devices/ecf/epson/epson.h"

#include <gtest/gtest.h>
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/driver/erros.h"
#include "devices/ecf/epson/quadro_epson.h"

namespace devices::ecf {
namespace {

// Appends the last four digits of the checksum. CalculaChecksumEpson returns more than four when
// the byte sum passes FFFF, and only the low four travel in a frame. A result shorter than four
// characters would make the size subtraction wrap and substr throw.
std::string Chk(const std::string& s) { return s + CalculaChecksumEpson(s).substr(CalculaChecksumEpson(s).size() - 4); }
const std::string FS = "\x1C";

TEST(EpsonComando, LibraryTextAndSerialFrame) {
  TOrviECFEpsonComando c;
  c.SetComando("0A05");
  EXPECT_EQ(c.Seq(), 0x82);  // the first command of a new driver
  c.AddParamString("01");
  c.AddParamString("1500");
  EXPECT_EQ(c.FrameEnvioDLL(), "0A05|0000|01|1500");
  // Frame order: STX, sequence byte, the command as two raw bytes, FS, the extension as two raw
  // bytes, FS and a parameter for each one added, ETX, checksum. The length 16 is given because
  // the extension holds NUL bytes that would end a plain literal. The literal is split after \x1C
  // because a hex escape would otherwise swallow the digits that follow it.
  EXPECT_EQ(c.FrameEnvio(), Chk(std::string("\x02\x82\x0A\x05\x1C\x00\x00\x1C"
                                            "01\x1C"
                                            "1500\x03",
                                            16)));
  // A new command drops the parameters of the previous one, so SetComando has to come before the
  // AddParam calls that belong to it.
  c.SetComando("0802");
  EXPECT_EQ(c.Params().size(), 0u);
  // The library text separates its fields with "|", so a bar inside a parameter is replaced by
  // "/". Left as it was, "a|b" would reach the library as two fields.
  c.AddParamString("a|b");
  EXPECT_EQ(c.FrameEnvioDLL(), "0802|0000|a/b");
}

// The four bytes 02, 03, 1B and 1C have a meaning in the serial frame, so inside a parameter each
// gets 1B before it. The escapes are part of what the checksum adds up: the four parameter bytes
// become eight and the body has 17 bytes. The library text carries the same parameter unescaped,
// 10 characters of head plus 4.
TEST(EpsonComando, ControlBytesAreEscapedAndCounted) {
  TOrviECFEpsonComando c;
  c.SetComando("0001");
  c.AddParamString(std::string("\x02\x03\x1B\x1C", 4));
  const std::string corpo = std::string("\x02\x82\x00\x01\x1C\x00\x00\x1C\x1B\x02\x1B\x03\x1B\x1B\x1B\x1C\x03", 17);
  EXPECT_EQ(c.FrameEnvio(), corpo + CalculaChecksumEpson(corpo));
  EXPECT_EQ(c.FrameEnvioDLL(), std::string("0001|0000|\x02\x03\x1B\x1C", 14));
  // A command byte that needs an escape gets one too.
  c.SetComando("1C02");
  // Comando() returns the raw bytes already escaped, ready for the frame, while the library text
  // keeps the four hexadecimal digits as they were given.
  EXPECT_EQ(c.Comando(), "\x1B\x1C\x1B\x02");
  EXPECT_EQ(c.FrameEnvioDLL(), "1C02|0000");
}

// The first SetComando gives 82, so the 126th gives 82 + 7D = FF. The next one wraps to 81, not to
// 80 or 00, which means a new driver reaches 81 only after a full turn.
TEST(EpsonComando, SequenceRunsFrom81ToFF) {
  TOrviECFEpsonComando c;
  for (int i = 0; i < 126; ++i) c.SetComando("0001");
  EXPECT_EQ(c.Seq(), 0xFF);
  c.SetComando("0001");
  EXPECT_EQ(c.Seq(), 0x81);
}

TEST(EpsonComando, LengthsFieldsAndFreeText) {
  TOrviECFEpsonComando c;
  // The inner try checks the message and throws again, so that EXPECT_THROW still sees the
  // exception type. Without the rethrow the outer check would fail even with the right text.
  EXPECT_THROW(
      try { c.SetComando("0A0"); } catch (const EOrviECFErro& e) {
        EXPECT_STREQ(e.what(), "Comando Epson deve ter 4 Caracteres em Hexadecimal");
        throw;
      },
      EOrviECFErro);
  c.SetComando("0A01");
  EXPECT_THROW(
      try { c.SetExtensao("1"); } catch (const EOrviECFErro& e) {
        EXPECT_STREQ(e.what(), "Extensao de Comando Epson deve ter 4 Caracteres em Hexadecimal");
        throw;
      },
      EOrviECFErro);
  // Doubles are sent as integers scaled by the number of decimals, with a half going to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4. With two decimals 12.5 gives 1250. 2.675 is stored
  // slightly below its written value, yet it has to come out as 268, the even neighbour of 267.5.
  // A date is sent as DDMMYYYY and a time as HHMMSS.
  c.AddParamInteger(-12);
  c.AddParamDouble(0, 2.5);
  c.AddParamDouble(0, 3.5);
  c.AddParamDouble(2, 12.5);
  c.AddParamDouble(2, 2.675);
  c.AddParamBool(true);
  c.AddParamBool(false);
  const platform::sys::TDateTime dia = platform::sys::EncodeDateTime(2026, 12, 28, 21, 5, 9);
  c.AddParamDateTime('D', dia);
  c.AddParamDateTime('T', dia);
  const std::vector<std::string> esperado = {"-12", "2", "4", "1250", "268", "S", "N", "28122026", "210509"};
  EXPECT_EQ(c.Params(), esperado);

  // One text replaces command, extension and parameters together, so the nine parameters added
  // above are gone. A missing extension becomes "0000", and two separators in a row keep an empty
  // parameter between them, as the "X||Y" below shows.
  c.DefineComandoTexto("0802");
  EXPECT_EQ(c.FrameEnvioDLL(), "0802|0000");
  c.DefineComandoTexto("0A01" + FS + "0001" + FS + "X" + FS + FS + "Y");
  EXPECT_EQ(c.FrameEnvioDLL(), "0A01|0001|X||Y");
  try {
    c.DefineComandoTexto("");
    ADD_FAILURE();
  } catch (const EOrviECFErro& e) {
    EXPECT_EQ(std::string(e.what()),
              "Erro ao informar comando.  Use:\r\nComando(4 Hex) #28 Extensao(4 Hex) [ #28 PARAM1 [ #28 PARAM2 ... ]] "
              "\r\n\r\nExemplo, Para emitir Leitura X use: \r\nEnviaComando(\"0802\" + #28 + \"0000\" ) ");
  }
}

// An answer frame: STX seq status-printer FS status-fiscal FS x FS return FS data ETX chk.
std::string Resposta(const std::string& corpo, unsigned char seq = 0x82) {
  // The checksum is taken over everything from STX to ETX, so ETX has to be in place before Chk
  // runs. The default sequence 0x82 is the value the decoding test expects back from Seq().
  return Chk(std::string("\x02") + static_cast<char>(seq) + corpo + "\x03");
}

TEST(EpsonResposta, SerialAnswersDecode) {
  struct Caso {
    const char* nome;
    std::string resposta;
    std::string erro;  // "" : decodes
    unsigned printer = 0, fiscal = 0;
    std::string retorno{};
    std::vector<std::string> params{};
  };
  // The fixed head of the answers: printer status 00 81, fiscal status C0 01 and a third field
  // whose content these cases do not check. Both statuses are read high byte first, giving 0x81
  // and 0xC001. Explicit lengths keep the leading NUL byte.
  const std::string s = std::string("\x00\x81", 2) + FS + std::string("\xC0\x01", 2) + FS + "x" + FS;
  const std::string ok = std::string("\x00\x00", 2);
  // What the cases fix about splitting: one empty field right after the return code is dropped, so
  // FS FS FS "C" gives {"", "C"}, and a separator at the very end adds no parameter. An escaped 1C
  // belongs to the data and does not split it. "SemETX" adds one character, which moves ETX away
  // from its place before the four checksum digits. "CheckSum" ends in "Z", which no hexadecimal
  // sum can contain.
  const Caso casos[] = {
      {"Dados", Resposta(s + ok + FS + "A" + FS + "B"), "", 0x81, 0xC001, "0000", {"A", "B"}},
      {"VazioInicialSai", Resposta(s + ok + FS + FS + FS + "C"), "", 0x81, 0xC001, "0000", {"", "C"}},
      {"FinalSemCampoVazio", Resposta(s + "\x03\x04" + FS), "", 0x81, 0xC001, "0304", {}},
      {"Escapes",
       Resposta(s + ok + FS +
                "\x1B\x1C"
                "a" +
                FS + "\x1B\x02"),
       "",
       0x81,
       0xC001,
       "0000",
       {"\x1C"
        "a",
        "\x02"}},
      {"Incompleta", Resposta(std::string("\x00\x81", 2) + FS + "\xC0\x01" + FS + "x"), "Resposta Incompleta"},
      {"SemSTX", "x" + Resposta(s + ok).substr(1), "Resposta inválida. Não inicia com STX (02)"},
      {"SemETX", Resposta(s + ok) + "0", "Resposta inválida. Não finaliza com ETX (03)"},
      {"CheckSum", Resposta(s + ok).substr(0, Resposta(s + ok).size() - 1) + "Z",
       "Resposta inválida. CheckSum da Resposta não está correto."},
      {"StatusVazio", Resposta(FS + std::string("\xC0\x01") + FS + "x" + FS + ok),
       "Resposta Inválida. Erro ao calcular Status da Impressora\r\n'' não é um valor hexadecimal válido"},
      {"RetornoVazio", Resposta(s + FS + "A"), "Resposta Inválida. Erro ao calcular Cod.Retorno"},
      // A head of 19 characters is no library answer.
      {"CabecaCurta", std::string(19, '0') + "|:|A", "Resposta inválida. Não inicia com STX (02)"},
  };
  // One loop serves both kinds of case. When SetResposta returns, erro must be empty, so an answer
  // that should have been refused fails there. When it throws, the message must equal erro, so a
  // good answer that is refused fails too. Each case has its own decoder, and nothing is left over
  // from the one before.
  for (const Caso& c : casos) {
    TOrviECFEpsonResposta r;
    try {
      r.SetResposta(c.resposta);
      EXPECT_EQ(c.erro, "") << c.nome;
      EXPECT_EQ(r.Seq(), 0x82) << c.nome;
      EXPECT_EQ(r.StatusPrinter(), c.printer) << c.nome;
      EXPECT_EQ(r.StatusFiscal(), c.fiscal) << c.nome;
      EXPECT_EQ(r.Retorno(), c.retorno) << c.nome;
      EXPECT_EQ(r.Params(), c.params) << c.nome;
    } catch (const EOrviECFErro& e) {
      EXPECT_EQ(e.what(), c.erro) << c.nome;
    }
  }
}

TEST(EpsonResposta, ChecksumTestFollowsTheSwitchAndKeepsFourDigits) {
  bool verifica = false;
  // The decoder keeps the pointer and looks at the flag at every SetResposta, so turning it on
  // later takes effect on the same object. The flag has to outlive the decoder. A decoder built
  // without a pointer does test the checksum, as the "CheckSum" case above requires.
  TOrviECFEpsonResposta r(&verifica);
  const std::string s =
      std::string("\x00\x00", 2) + FS + std::string("\x00\x00", 2) + FS + FS + std::string("\x00\x00", 2);
  const std::string errado = "\x02\x82" + s + "\x03" + "0000";
  EXPECT_NO_THROW(r.SetResposta(errado));
  verifica = true;
  EXPECT_THROW(r.SetResposta(errado), EOrviECFErro);
  // A long answer: its byte sum passes FFFF and the printer sends the low four digits.
  const std::string longa = "\x02\x82" + s + FS + std::string(400, '\xFE') + "\x03";
  // The 400 bytes of FE alone add up to 101600. With the other bytes the sum is 101847,
  // hexadecimal 18DD7, so the text has five digits and substr(1) leaves the 8DD7 that a printer
  // would send. The assertion protects that substr: with a four-digit sum it would cut a digit
  // that belongs there.
  ASSERT_GT(CalculaChecksumEpson(longa).size(), 4u);
  EXPECT_NO_THROW(r.SetResposta(longa + CalculaChecksumEpson(longa).substr(1)));
  EXPECT_EQ(r.Params().at(0).size(), 400u);
}

TEST(EpsonResposta, LibraryAnswer) {
  TOrviECFEpsonResposta r;
  // A library answer is a head of 20 characters, "|:|" and the fields split by "|". The printer
  // status is read from the 8th to the 11th character ("08C0"), the fiscal status from the 13th to
  // the 16th ("C00C") and the return code from the last four, put in upper case. Scripts elsewhere
  // in these tests depend on these positions. There is no sequence byte, so Seq() is 0, and the
  // closing bar adds no field.
  r.SetResposta("000000008C00C00C0a0a|:|12|||X|");
  EXPECT_EQ(r.StatusPrinter(), 0x8C0u);
  EXPECT_EQ(r.StatusFiscal(), 0xC00Cu);
  EXPECT_EQ(r.Retorno(), "0A0A");
  EXPECT_EQ(r.Seq(), 0);
  EXPECT_EQ(r.Params(), (std::vector<std::string>{"12", "", "", "X"}));
  EXPECT_EQ(r.DescRetorno(), "Registro de pagamento finalizado.");
  // An empty answer is accepted and clears what the previous one left, both parameters and return
  // code. It does not raise the "incomplete" error of the serial form.
  r.SetResposta("");
  EXPECT_TRUE(r.Params().empty());
  EXPECT_EQ(r.Retorno(), "");
}

TEST(EpsonRetornos, TableTexts) {
  // The look-up wants exactly four characters in upper case: "0a15", "A15" and "0A150" find
  // nothing even though 0A15 is in the table. "0000" and an unassigned code such as "0404" give an
  // empty text, while "FFFF" has the text for an unknown error.
  const std::pair<const char*, const char*> casos[] = {
      {"0000", ""},
      {"0404", ""},
      {"", ""},
      {"0a15", ""},
      {"A15", ""},
      {"0A150", ""},
      {"FFFF", "Erro desconhecido."},
      {"0001", "Erro interno."},
      {"0304", "Falta de papel."},
      {"0A02", "Operação não permitida após registro de pagamentos.s"},
      {"0914", "Leitura da Memória Fiscal – intervalo CRZ inválido."},
      {"1207", "Número máximo de autenticações já impresso."},
  };
  for (const auto& [c, t] : casos) EXPECT_EQ(DescricaoRetornoEpson(c), t) << c;
  // The two-number form takes the high and the low byte of the same code, so 0x0E and 0x1E stand
  // for "0E1E", and 5 and 1 for "0501".
  EXPECT_EQ(DescricaoRetornoEpson(0x0E, 0x1E), "Relatório Gerencial Inválido.");
  EXPECT_EQ(DescricaoRetornoEpson(5, 1), "Data / Hora não configurada.");
}

TEST(EpsonTags, AttributesAreEachDriversOwn) {
  // The devices are declared before the drivers that receive pointers to them, so they are
  // destroyed after them.
  platform::device::TOrviDevice serial, dll;
  serial.SetPorta("/dev/ttyS0");
  dll.SetPorta("DLL");
  TOrviECFEpson a(&serial), b(&dll);
  // Each tag sends 1B and one byte with the whole set of attributes then in force, not just the
  // change: <n> is 1, <e> adds 4 and <s> adds 2. Closing <n> while <e> is still open therefore
  // sends 4, and opening <s> after that sends 6.
  EXPECT_EQ(a.TraduzirTag("<n>"), "\x1B\x01");
  EXPECT_EQ(a.TraduzirTag("<e>"), "\x1B\x05");
  EXPECT_EQ(a.TraduzirTag("</n>"), "\x1B\x04");
  EXPECT_EQ(a.TraduzirTag("<s>"), "\x1B\x06");
  EXPECT_EQ(a.TraduzirTag("<c>"), "");
  // The other driver has nothing in force.
  EXPECT_EQ(b.TraduzirTag("</e>"), "\x1B\x20");
  // Zera empties the set without sending anything, so closing <s> afterwards sends a zero byte.
  // The explicit length of 2 keeps that NUL in the expected text.
  a.Atributos().Zera();
  EXPECT_EQ(a.TraduzirTag("</s>"), std::string("\x1B\x00", 2));
}

TEST(EpsonTags, BarCodesAndQRCode) {
  TOrviECFConfigBarras cfg;
  cfg.Altura = 0;
  cfg.LarguraLinha = 1;
  cfg.MostrarCodigo = true;
  // Out-of-range settings are brought to values the command accepts: height 0 is sent as 0x20 and
  // 300 as 0xFF, line width 1 as 2 and 9 as 6. The character after the width is "2" when the code
  // is to be printed in readable form and "0" when it is not. The literals are split so that the
  // hex escapes do not run into the digits after them.
  EXPECT_EQ(TraduzirTagBlocoEpson("<ean13>", "7891234567895", &cfg),
            "\x1B\x80"
            "C\x20\x02"
            "20"
            "7891234567895");
  cfg.Altura = 300;
  cfg.LarguraLinha = 9;
  cfg.MostrarCodigo = false;
  EXPECT_EQ(TraduzirTagBlocoEpson("<code39>", "AB", &cfg),
            "\x1B\x80"
            "E\xFF\x06"
            "00"
            "AB");
  // For Code 128 the data gets "{B" in front and a NUL at the end. The length is spelled out
  // because of that NUL: 5 bytes of command and size, "00", "{Bx" and the terminator make 11.
  EXPECT_EQ(TraduzirTagBlocoEpson("<code128>", "x", &cfg, true), std::string("\x1B\x80"
                                                                             "I\xFF\x06"
                                                                             "00"
                                                                             "{Bx\0",
                                                                             11));
  // A block tag that has no barcode form gives its content back unchanged.
  EXPECT_EQ(TraduzirTagBlocoEpson("<ce>", "meio", &cfg), "meio");
  // The QR data length is sent low byte first: 300 is 0x012C and travels as 2C 01. The header
  // takes 8 bytes, so the whole command has 308.
  const std::string qr = TraduzirTagBlocoEpson("<qrcode>", std::string(300, 'q'), &cfg);
  EXPECT_EQ(qr.substr(0, 8),
            "\x1B\x40\xB1\x2C\x01"
            "2\x03"
            "0");
  EXPECT_EQ(qr.size(), 308u);
}

// The library port against the simulator library: every command goes through it.
struct EpsonDLL {
  // The process number is in the folder name so that test processes running side by side do not
  // share a folder. Fixtures inside one process do share it. log is built from pasta, so pasta has
  // to be declared first.
  std::string pasta = ::testing::TempDir() + "epsondll" + std::to_string(::getpid()) + "/";
  std::string log = pasta + "chamadas.log";
  // Starts from an empty folder, points the library name the driver loads to the simulator, and
  // tells the simulator through MVSIM_LOG where to record its calls. This has to be done before
  // the driver is activated, since that is when the library is loaded.
  explicit EpsonDLL(const std::string& biblioteca = std::string(MVSIM_DIR) + "/libmvsim.so") {
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    platform::lib::LibraryNames().Set("InterfaceEpson.dll", biblioteca);
    ::setenv("MVSIM_LOG", log.c_str(), 1);
  }
  ~EpsonDLL() {
    // Environment variables last as long as the process, so a script left behind would change the
    // answers of later tests. A test that scripts a command with plain setenv must either have its
    // variable in this list or unset it itself, as is done for MVSIM_SEM_ARQUIVO.
    for (const char* v : {"MVSIM_LOG", "MVSIM_EPSON_0810", "MVSIM_RET_EPSON_Send_From_FileEXX", "MVSIM_EPSON_0001",
                          "MVSIM_EPSON_090A", "MVSIM_EPSON_0724", "MVSIM_EPSON_0402", "MVSIM_EPSON_0A06",
                          "MVSIM_EPSON_0A05", "MVSIM_EPSON_0A12", "MVSIM_EPSON_0A18", "MVSIM_EPSON_0801",
                          "MVSIM_EPSON_0502", "MVSIM_EPSON_0908", "MVSIM_EPSON_0907", "MVSIM_EPSON_0551",
                          "MVSIM_EPSON_0E02", "MVSIM_EPSON_0A22", "MVSIM_EPSON_0E15"})
      ::unsetenv(v);
    // The form with an error code does not throw when the folder cannot be removed. An exception
    // leaving a destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
  }
  std::string Chamadas() const {
    std::ifstream f(log, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  // To be called before Ativar. The model comes first because ECF() is then asked for the driver
  // of that model. The port name "DLL" sends the commands through the library instead of a serial
  // line, and the last two settings take automatic retries and pauses out of the tests.
  static void Prepara(TOrviECF& ecf) {
    ecf.SetModelo(TOrviECFModelo::ecfEpson);
    ecf.Device().SetPorta("DLL");
    ecf.ECF().Retentar = false;
    ecf.ECF().IntervaloAposComando = 0;
  }
};

TEST(EpsonDLL, EveryCommandGoesThroughTheLibraryAndThePortIsHandedBack) {
  EpsonDLL d;
  TOrviECF ecf;
  EpsonDLL::Prepara(ecf);
  ecf.Ativar();
  auto& e = dynamic_cast<TOrviECFEpson&>(ecf.ECF());
  EXPECT_TRUE(e.UsarDLL());
  EXPECT_EQ(e.PaginaDeCodigo, 852);
  EXPECT_EQ(e.Colunas(), 57);
  EXPECT_EQ(e.DecimaisPreco(), 2);
  EXPECT_TRUE(e.IsFBIII());
  EXPECT_EQ(e.GetNumSerie(), "EP0123456789");
  EXPECT_EQ(e.GetEstado(), TOrviECFEstado::estLivre);
  // ComandoEnviado and RespostaComando hold the last exchange as text, here in the library's form,
  // which makes them useful when a test has to show what was really exchanged.
  EXPECT_EQ(e.ComandoEnviado, "0810|0000");
  EXPECT_EQ(e.RespostaComando, "000000000800C0000000|:|0");

  // A return code in the status head is the printer's error.
  ::setenv("MVSIM_EPSON_0810", "000000000800C0000A15|:|", 1);
  try {
    e.GetEstado();
    ADD_FAILURE();
  } catch (const EOrviECFSemResposta& x) {
    EXPECT_STREQ(x.what(), "Erro retornado pela Impressora: Epson\r\n\r\nErro: 0A15 - Cancelamento de CDC necessária.");
  }
  // A failed call with an error code in the head: nothing reached the printer.
  ::setenv("MVSIM_EPSON_0810", "000000010800C0000000|:|", 1);
  ::setenv("MVSIM_RET_EPSON_Send_From_FileEXX", "1", 1);
  try {
    e.GetEstado();
    ADD_FAILURE();
  } catch (const EOrviECFSemResposta& x) {
    EXPECT_STREQ(x.what(), "Erro ao enviar comandos para a Impressora Epson ");
  }
  // Closed by hand so that the port's closing call is already in the record compared below. In
  // that record the first five commands belong to the activation. The second 0402 comes from
  // GetNumSerie, and the last three 0810 from the three GetEstado calls, including both that
  // failed.
  ecf.Desativar();
  EXPECT_EQ(d.Chamadas(),
            "EPSON_Serial_Abrir_Porta|38400|0\n"
            "EPSON_Config_Habilita_EAD|0\n"
            "EPSON_Send_From_FileEXX|0905|0000\n"
            "EPSON_Send_From_FileEXX|0585|0000\n"
            "EPSON_Send_From_FileEXX|090A|0000\n"
            "EPSON_Send_From_FileEXX|0402|0000\n"
            "EPSON_Send_From_FileEXX|0810|0000\n"
            "EPSON_Send_From_FileEXX|0402|0000\n"
            "EPSON_Send_From_FileEXX|0810|0000\n"
            "EPSON_Send_From_FileEXX|0810|0000\n"
            "EPSON_Send_From_FileEXX|0810|0000\n"
            "EPSON_Serial_Fechar_Porta\n");
}

// The search moves on by one character after a hit, so overlapping occurrences count as well.
std::size_t Conta(const std::string& texto, const std::string& parte) {
  std::size_t n = 0;
  for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
  return n;
}

TEST(EpsonCheque, PositionsOfTheBankFromTheFile) {
  EpsonDLL d;
  {
    // The inner block closes the file, and so writes it out, before the driver reads it.
    std::ofstream f(d.pasta + "poscheque.dat");
    f << "000=001,002,003,004,05,06,07,008,009,010,011,012,013,014,015\n"
         "001=100,200,300,400,01,02,03,500,600,700,800,900,910,920,930\n"
         "237=10,200,300,400,01,02,03,500,600,700,800,900,910,920,930\n";
  }
  TOrviECF ecf;
  EpsonDLL::Prepara(ecf);
  ecf.Ativar();
  auto& e = dynamic_cast<TOrviECFEpson&>(ecf.ECF());
  e.ArquivoPosCheque = d.pasta + "poscheque.dat";
  // Bank "1" has to find the row "001", so the number is filled with zeros to three digits. The
  // row's first nine values go out with EE1A and the last six with EE18. The amount goes as 12345,
  // in hundredths. The loop below looks for each command in the record but does not check their
  // order.
  e.ImprimeCheque("1", 123.45, "FULANO DE TAL", "SAO PAULO", platform::sys::EncodeDate(2026, 12, 28), "OBS");
  const std::string c = d.Chamadas();
  for (const char* esperado : {"EPSON_Send_From_FileEXX|0502|0000\n"
                               "EPSON_Send_From_FileEXX|EE18|0000|01|700|800|900|910|920|930\n"
                               "EPSON_Send_From_FileEXX|EE1A|0001|01|100|200|300|400|01|02|03|500|600\n"
                               "EPSON_Send_From_FileEXX|EE10|0000|01|12345|FULANO DE TAL|SAO PAULO|OBS||28122026\n"
                               "EPSON_Send_From_FileEXX|0001|0000\n"})
    EXPECT_NE(c.find(esperado), std::string::npos) << c;
  // Positional after the commas: a two-digit field shifts the rest; an unknown bank takes "000".
  EXPECT_EQ(PosicaoChequeEpson(e.ArquivoPosCheque, "237"), "10200300400010203500600700800900910920930    ");
  EXPECT_EQ(PosicaoChequeEpson(e.ArquivoPosCheque, "999").substr(0, 9), "001002003");
  // Without the file a built-in row is used. It is the same one the amount test below expects in
  // its EE18 and EE1A commands.
  EXPECT_EQ(PosicaoChequeEpson(d.pasta + "nao_existe.dat", "1"), "840290500330141937840476240150840205840247   ");
  // Without the cheque ability nothing is sent; nor a CMC-7 read without its own.
  EXPECT_EQ(e.LeituraCMC7(), "");
  EXPECT_EQ(Conta(d.Chamadas(), "0721|"), 0u);
}

// The cheque's amount in the printer's price decimals, rounded at six places and then a half
// to the even; the payee cut at 40 and the city at 30.
TEST(EpsonCheque, AmountRoundedAndTextsCut) {
  struct Caso {
    double valor;
    std::string favorecido, cidade, esperado;
  };
  // Worked amounts: 0.125 is 12.5 hundredths and goes to the even 12. 1.015 times 100 comes out
  // just under 101.5, so the first rounding, at six places, restores 101.5, which then goes to
  // 102. In the same way 2.675 becomes 267.5 and then 268.
  const std::vector<Caso> casos = {
      {0.125, "A", "B", "|EE10|0000|01|12|A|B|OBS||28122026\n"},
      {1.015, "A", "B", "|EE10|0000|01|102|A|B|OBS||28122026\n"},
      {2.675, std::string(45, 'F'), std::string(35, 'C'),
       "|EE10|0000|01|268|" + std::string(40, 'F') + "|" + std::string(30, 'C') + "|OBS||28122026\n"},
  };
  for (const Caso& k : casos) {
    EpsonDLL d;
    TOrviECF ecf;
    EpsonDLL::Prepara(ecf);
    ecf.Ativar();
    auto& e = dynamic_cast<TOrviECFEpson&>(ecf.ECF());
    e.ArquivoPosCheque = d.pasta + "nao_existe.dat";
    e.ImprimeCheque("1", k.valor, k.favorecido, k.cidade, platform::sys::EncodeDate(2026, 12, 28), "OBS");
    const std::string c = d.Chamadas();
    EXPECT_NE(c.find("EPSON_Send_From_FileEXX|EE18|0000|01|240|150|840|205|840|247\n"
                     "EPSON_Send_From_FileEXX|EE1A|0001|01|840|290|500|330|14|19|37|840|476\n"
                     "EPSON_Send_From_FileEXX" + k.esperado),
              std::string::npos)
        << k.valor << "\n" << c;
  }
}

// The polls end on the printer's bits; one that never changes is bounded by the time-out.
TEST(EpsonCheque, PollsAreBounded) {
  // The ability flags come from the 090A answer, and the driver sends that command while it is
  // being activated, so the script has to be in place before Ativar. The two "S" flags give this
  // printer the abilities that were absent in the cheque test above.
  EpsonDLL d;
  ::setenv("MVSIM_EPSON_090A", "000000000800C0000000|:|N|N|N|N|S|N|N|N|N|N|N|N|N|N|S", 1);
  TOrviECF ecf;
  EpsonDLL::Prepara(ecf);
  // One second, so that the polls that cannot succeed end quickly. Both time-out cases below wait
  // for it to run out.
  ecf.ECF().SetTimeOut(1);
  ecf.Ativar();
  auto& e = dynamic_cast<TOrviECFEpson&>(ecf.ECF());
  e.ArquivoPosCheque = d.pasta + "poscheque.dat";
  ::setenv("MVSIM_EPSON_0724", "000000000800C0000000|:|<00100011<0180002055>600000000001", 1);
  EXPECT_EQ(e.LeituraCMC7(), "<00100011<0180002055>600000000001");
  // The slot keeps saying "cheque inside" (bit 9, with fiscal bit 5).
  ::setenv("MVSIM_EPSON_0001", "000000002000C0200000|:|", 1);
  // The printer status in this head reads 0200, which is bit 9, and the fiscal status C020 has bit
  // 5. The answer stays the same at each poll, so the wait can end only through the time-out.
  EXPECT_THROW(e.ImprimeCheque("1", 1, "A", "B", 0, ""), EOrviECFTimeOut);
  // The reader keeps waiting for the cheque (bits 9 and 10, never bit 4).
  ::setenv("MVSIM_EPSON_0001", "000000006000C0000000|:|", 1);
  try {
    e.LeituraCMC7();
    ADD_FAILURE();
  } catch (const EOrviECFTimeOut& x) {
    EXPECT_STREQ(x.what(), "Impressora Epson não está respondendo");
  }
  // The head still reads 0600, bits 9 and 10, and the cheque does not count as ready. The next
  // script reads 0060, bits 5 and 6, and it does.
  EXPECT_FALSE(e.GetChequePronto());
  ::setenv("MVSIM_EPSON_0001", "000000000600C0000000|:|", 1);
  EXPECT_TRUE(e.GetChequePronto());
}

// Reads a whole file byte for byte. A file that does not exist gives an empty text, so comparing
// it with the expected content fails instead of throwing.
std::string Le(const std::string& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(EpsonArquivos, MirrorAndMemoryFilesThroughTheLibrary) {
  EpsonDLL d;
  TOrviECF ecf;
  EpsonDLL::Prepara(ecf);
  ecf.Ativar();
  auto& e = ecf.ECF();
  using D = TOrviECFTipoDocumento;
  const std::string espelho = d.pasta + "espelho.txt", prefixo = d.pasta + "Orvi";
  // The library writes its results under the prefix "Orvi" in the folder of the requested file,
  // and the driver then delivers them under the requested name. The third argument in the record
  // says what the limits are: 0 for dates, 1 for reduction numbers of four digits, 2 for coupon
  // numbers of six digits. The fourth is the sum of the document types, so docCF and docRZ give 3.
  e.EspelhoMFD_DLL(platform::sys::EncodeDate(2026, 12, 1), platform::sys::EncodeDate(2026, 12, 28), espelho,
                   {D::docTodos});
  EXPECT_EQ(Le(espelho), "ESPELHO\r\n");
  e.EspelhoMFD_DLL(10, 20, espelho, {D::docCF, D::docRZ});
  e.ArquivoMFD_DLL(3, 7, d.pasta + "sped.txt", {}, TOrviECFFinalizaArqMFD::finSPED, TOrviECFTipoContador::tpcCRZ);
  EXPECT_EQ(Le(d.pasta + "sped.txt"), "CTP\r\n");
  e.ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD::tdmfdCOO, d.pasta + "mfd.bin", "000001", "000009");
  EXPECT_EQ(Le(d.pasta + "mfd.bin").size(), 4u);
  const std::string c = d.Chamadas();
  for (const std::string& l :
       {"EPSON_Obter_Dados_MF_MFD|01122026|28122026|0|65535|0|0|" + prefixo + "\n",
        "EPSON_Obter_Dados_MF_MFD|000010|000020|2|3|0|0|" + prefixo + "\n",
        "EPSON_Obter_Dados_MF_MFD|0003|0007|1|0|3|256|" + prefixo + "\n",
        "EPSON_Obter_Arquivos_Binarios|000001|000009|2|" + d.pasta + "MF.bin|" + d.pasta + "mfd.bin\n"})
    EXPECT_NE(c.find(l), std::string::npos) << l << c;
  // The library kept the port: it was never closed in between.
  EXPECT_EQ(Conta(c, "EPSON_Serial_Fechar_Porta"), 0u);
  // The file calls run on the activation's open port, so the driver must still be active after
  // them.
  EXPECT_TRUE(e.Ativo());

  // A stale result from an earlier run goes first, so a library that writes nothing fails.
  ::setenv("MVSIM_SEM_ARQUIVO", "1", 1);
  try {
    e.EspelhoMFD_DLL(10, 20, espelho, {});
    ADD_FAILURE();
  } catch (const EOrviECFErro& x) {
    EXPECT_EQ(std::string(x.what()),
              "Erro na execução de EPSON_Obter_Dados_MF_MFD.\r\nArquivo: \"" + prefixo + "_ESP.txt\" não gerado");
  }
  try {
    e.ArquivoMF_Binario_DLL(d.pasta + "mf.bin");
    ADD_FAILURE();
  } catch (const EOrviECFErro& x) {
    EXPECT_EQ(std::string(x.what()),
              "Erro na execução de EPSON_Obter_Arquivo_Binario_MF.\r\nArquivo: \"" + d.pasta + "mf.bin\" não gerado");
  }
  ::unsetenv("MVSIM_SEM_ARQUIVO");
  EXPECT_THROW(
      try {
        e.ArquivoMFD_DLL(1, 2, d.pasta + "x.txt", {}, TOrviECFFinalizaArqMFD::finMF, TOrviECFTipoContador::tpcCOO);
      } catch (const EOrviECFErro& x) {
        EXPECT_STREQ(x.what(), "Função não suportada pelo modelo de ECF utilizado");
        throw;
      },
      EOrviECFErro);
  // An empty selection means every document type, the same 65535 that docTodos gives. The four
  // types on the next line add up to only three bits, 32 + 64 + 128 = 224, so two of them share
  // one.
  EXPECT_EQ(TipoDocumentosEpsonDLL({}), 65535);
  EXPECT_EQ(TipoDocumentosEpsonDLL({D::docCCD, D::docCNF, D::docCNFCancelamento, D::docSangria}), 224);
  // Backslashes are doubled only when the path has no doubled one yet. The second path already has
  // one after "C:", so it comes back untouched, single backslash included. Doubling again would
  // change a path that was prepared earlier.
  EXPECT_EQ(DobraBarras("C:\\pasta\\a.txt"), "C:\\\\pasta\\\\a.txt");
  EXPECT_EQ(DobraBarras("C:\\\\pasta\\a.txt"), "C:\\\\pasta\\a.txt");
}

TEST(EpsonDLL, MissingExportFailsActivationWithItsName) {
  EpsonDLL d("/nao/existe/libinterfaceepson.so");
  TOrviECF ecf;
  EpsonDLL::Prepara(ecf);
  try {
    ecf.Ativar();
    ADD_FAILURE();
  } catch (const EOrviECFErro& x) {
    // The message names the function being loaded and the library's registered name, not the path
    // behind it. An activation that fails has to leave the driver inactive.
    EXPECT_STREQ(x.what(), "Erro ao carregar a função:EPSON_Obter_Dados_MF_MFD de: InterfaceEpson.dll");
  }
  EXPECT_FALSE(ecf.ECF().Ativo());
}

TEST(EpsonDLL, OpeningRefusedByTheLibrary) {
  EpsonDLL d;
  ::setenv("MVSIM_RET_EPSON_Serial_Abrir_Porta", "5", 1);
  TOrviECF ecf;
  EpsonDLL::Prepara(ecf);
  try {
    ecf.Ativar();
    ADD_FAILURE();
  } catch (const EOrviECFErro& x) {
    // The simulator returns the 5 from its variable for the opening call. The message repeats that
    // code and the arguments of the call, speed and port number.
    EXPECT_STREQ(x.what(), "Erro: 5 ao abrir a Porta com:\r\nEPSON_Serial_Abrir_Porta(38400, 0)");
  }
  ::unsetenv("MVSIM_RET_EPSON_Serial_Abrir_Porta");
  EXPECT_FALSE(ecf.ECF().Ativo());
}

namespace documentos {

// The commands sent after activation (the library's record of every call).
struct Documento : EpsonDLL {
  TOrviECF ecf;
  std::size_t inicio = 0;
  explicit Documento(const char* subModelo = nullptr) {
    // The sub-model is read from the 0402 answer during activation. Setting the script after
    // Ativar would have no effect on it.
    if (subModelo) ::setenv("MVSIM_EPSON_0402", subModelo, 1);
    EpsonDLL::Prepara(ecf);
    ecf.Ativar();
    // Remembers where the activation's calls end, so that Enviados() returns what came later. The
    // mark does not move: if a test deactivates and activates again, those calls are included.
    inicio = Chamadas().size();
  }
  ~Documento() { ecf.Desativar(); }
  TOrviECFEpson& E() { return dynamic_cast<TOrviECFEpson&>(ecf.ECF()); }
  std::string Enviados() const { return Chamadas().substr(inicio); }
};

// A normal 0402 answer whose sub-model field is not an FBIII one. It is used to reach the commands
// for other models.
const char* const kNaoFBIII = "000000000800C0000000|:|EP0123456789|MFD0001|x|TM-T88V|x|01.00.00";

std::string Erro(const std::string& codigo, const std::string& texto) {
  return "Erro retornado pela Impressora: Epson\r\n\r\nErro: " + codigo + " - " + texto;
}

TEST(EpsonDocumentos, CouponCycleAgainstTheGoldenTranscript) {
  Documento d;
  TOrviECFEpson& e = d.E();
  e.IdentificaPAF("ORVI PDV 1.0", "0123456789ABCDEF0123456789ABCDEF");
  // The two texts are kept in the opposite order from the arguments, each filled with blanks to a
  // fixed width.
  EXPECT_EQ(e.GetPAF(), "0123456789ABCDEF0123456789ABCDEF          |ORVI PDV 1.0                              ");
  // Turns an attribute on so that the check after AbreCupom has something to see reset.
  e.TraduzirTag("<n>");
  ASSERT_TRUE(e.Atributos().Negrito);
  e.Consumidor().AtribuiConsumidor("12345678909", "FULANO DE TAL",
                                   "RUA DAS FLORES, 1234, APARTAMENTO 56, BLOCO B, JARDIM BOTANICO");
  e.ArredondaItemMFD = true;
  e.AbreCupom();
  EXPECT_FALSE(e.Atributos().Negrito);  // a new document starts without the last one's attributes
  ::setenv("MVSIM_EPSON_0A12", "000000000800C0000000|:|1", 1);
  e.VendeItem("789-12.34/56-78.901", "PRODUTO TESTE", "T01", 1.5, 10.0, 0.5, "U-N", "$", "D", 0);
  // On an FBIII printer the rounding flag stays on and the item goes out with 0A12, whose answer
  // gives the item number. The "ItemOutroModelo" case below shows the other path, where the flag
  // is switched off and the item goes out with 0A02.
  EXPECT_TRUE(e.ArredondaItemMFD);
  EXPECT_EQ(e.RespostasComando["NumUltItem"], "1");
  // From here on the driver itself adds up the payments, starting at zero. A subtotal adjustment
  // of 0 asks for neither a discount nor a surcharge.
  e.SubtotalizaCupom(0, "");
  EXPECT_TRUE(e.EmPagamento());
  EXPECT_EQ(e.TotalPagoDriver(), 0);
  ::setenv("MVSIM_EPSON_0A05", "000000000800C0000000|:|0|50", 1);
  e.EfetuaPagamento("01", 15.0, "", false, 0);
  EXPECT_EQ(e.TotalPagoDriver(), 15.0);
  // Kept as the printer sent it, without a decimal point: "50" is fifty hundredths. The first
  // field of the same answer is the amount still to be paid.
  EXPECT_EQ(e.RespostasComando["TotalTroco"], "50");
  ::setenv("MVSIM_EPSON_0A06", "000000000800C0000000|:|000123|1500|50", 1);
  e.FechaCupom("Obrigado, volte sempre", 0);
  // Closing the coupon ends the payment phase and sets the driver's own total back to zero, so the
  // next coupon does not start with the 15.00 paid in this one.
  EXPECT_FALSE(e.EmPagamento());
  EXPECT_EQ(e.TotalPagoDriver(), 0);
  EXPECT_EQ(e.RespostasComando["NumCCF"], "000123");
  EXPECT_EQ(e.RespostasComando["TotalPago"], "1500");

  const std::string enviados = d.Enviados();
  const char* src = std::getenv("MV_SOURCE_DIR");
  ASSERT_NE(src, nullptr) << "MV_SOURCE_DIR names the source tree (CTest sets it)";
  const std::filesystem::path golden = std::filesystem::path(src) / "devices/ecf/tests/golden/epson_cupom.txt";
  // With MV_UPDATE_GOLDEN set, the expected file is rewritten from this very run just before it is
  // compared, so such a run passes whatever was sent. Look at the changed file before keeping it.
  // The stream is a temporary that closes at the end of the statement, so the reading below sees
  // the full content.
  if (std::getenv("MV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << enviados;
  std::ifstream f(golden, std::ios::binary);
  EXPECT_EQ(enviados, std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
}

TEST(EpsonDocumentos, CommandsOfEachOperation) {
  struct Caso {
    const char* nome;
    const char* subModelo;
    std::function<void(TOrviECFEpson&)> acao;
    std::string enviados;
  };
  // Each case compares the complete record after activation, so an additional command fails it
  // just as a missing one does. A null sub-model keeps the simulator's default printer, an FBIII.
  const std::vector<Caso> casos = {
      {"ItemOutroModelo", kNaoFBIII,
       [](TOrviECFEpson& e) {
         e.ArredondaItemMFD = true;
         // Without 0A12 the adjustment cannot go with the item, so a second command follows. The
         // quantity has three decimals (2 becomes 2000) and the price two (3.5 becomes 350). The
         // surcharge of 1.25 is then sent as 125 with extension 0005.
         e.VendeItem("12345", "ARROZ", "T01", 2, 3.5, 1.25, "KG", "$", "A", 0);
         EXPECT_FALSE(e.ArredondaItemMFD);
       },
       "EPSON_Send_From_FileEXX|0A02|0000|12345|ARROZ|2000|KG|350|T01\n"
       "EPSON_Send_From_FileEXX|0A04|0005|125\n"},
      {"DescontosFBIII", nullptr,
       [](TOrviECFEpson& e) {
         // In the extension of 0A07 the last digit tells a discount (0) from a surcharge (1), and
         // the one before it a percentage (0) from an amount (1). The value has two decimals in
         // both forms, so 10% is sent as 1000.
         e.DescontoAcrescimoItemAnterior(10, "D", "%", 2);
         e.DescontoAcrescimoItemAnterior(1, "A", "%", 2);
         e.DescontoAcrescimoItemAnterior(1, "D", "$", 2);
         e.DescontoAcrescimoItemAnterior(1, "A", "$", 2);
       },
       "EPSON_Send_From_FileEXX|0A07|0000|2|1000\nEPSON_Send_From_FileEXX|0A07|0001|2|100\n"
       "EPSON_Send_From_FileEXX|0A07|0010|2|100\nEPSON_Send_From_FileEXX|0A07|0011|2|100\n"},
      {"Subtotal", nullptr,
       [](TOrviECFEpson& e) {
         // The sign picks the command's extension, 0006 for a discount and 0007 for a surcharge,
         // and the value itself is sent without the sign.
         e.SubtotalizaCupom(-2.5, "");
         e.SubtotalizaCupom(1, "");
       },
       "EPSON_Send_From_FileEXX|0A04|0006|250\nEPSON_Send_From_FileEXX|0A04|0007|100\n"},
      {"Cancelamentos", nullptr,
       [](TOrviECFEpson& e) {
         // The one command 0A18 does all four cancellations. Its extension says what is cancelled:
         // 0004 an item, 0000 an item's discount, 0001 its surcharge, 0008 the whole coupon.
         e.CancelaItemVendido(3);
         e.CancelaDescontoAcrescimoItem(3, "D");
         e.CancelaDescontoAcrescimoItem(3, "A");
         e.CancelaCupom(0);
       },
       "EPSON_Send_From_FileEXX|0A18|0004|3\nEPSON_Send_From_FileEXX|0A18|0000|3\n"
       "EPSON_Send_From_FileEXX|0A18|0001|3\nEPSON_Send_From_FileEXX|0A18|0008|1\n"},
      {"NaoFiscal", nullptr,
       [](TOrviECFEpson& e) {
         e.AbreNaoFiscal("", "", "");
         e.RegistraItemNaoFiscal("02", 50, "");
         // A zero adjustment sends nothing, which is why no command stands between the item and
         // the payment in the expected record.
         e.SubtotalizaNaoFiscal(0, "");
         e.EfetuaPagamentoNaoFiscal("01", 50, "", false);
         e.FechaNaoFiscal("Troco inicial", 0);
         e.CancelaItemNaoFiscal(1);
         e.CancelaNaoFiscal();
       },
       "EPSON_Send_From_FileEXX|0E01|0000|\nEPSON_Send_From_FileEXX|0E15|0000|02|5000\n"
       "EPSON_Send_From_FileEXX|0E1A|0000|01|5000||\n"
       "EPSON_Send_From_FileEXX|0A22|0000|Troco inicial|||||||\n"
       "EPSON_Send_From_FileEXX|0E06|0001\nEPSON_Send_From_FileEXX|0E18|0004|1\n"
       "EPSON_Send_From_FileEXX|0E18|0008|1\n"},
      {"Relatorios", nullptr,
       [](TOrviECFEpson& e) {
         // Report 0 is taken as report 1, so the first two calls send the same command.
         e.AbreRelatorioGerencial(0);
         e.AbreRelatorioGerencial(1);
         e.AbreRelatorioGerencial(3);
         e.LinhaRelatorioGerencial("", 0);
         // A line break splits the text, and each part goes out as a command of its own. The empty
         // line just before is still sent, with an empty parameter.
         e.LinhaCupomVinculado("A\nB");
         ::setenv("MVSIM_EPSON_0810", "000000000800C0020000|:|0", 1);
         e.FechaRelatorio();
       },
       "EPSON_Send_From_FileEXX|0E01|0004|1\nEPSON_Send_From_FileEXX|0E01|0004|1\n"
       "EPSON_Send_From_FileEXX|0E01|0004|3\nEPSON_Send_From_FileEXX|0E02|0000|\n"
       "EPSON_Send_From_FileEXX|0E02|0000|A\nEPSON_Send_From_FileEXX|0E02|0000|B\n"
       "EPSON_Send_From_FileEXX|0810|0000\nEPSON_Send_From_FileEXX|0E06|0001\n"},
      // A driver on its own (no component): a closing text the printer refuses (0A27)
      // closes without it; a refused item cancels the receipt and passes the error on.
      {"NaoFiscalCompleto", nullptr,
       [](TOrviECFEpson& e) {
         // The component is put back at the end because the fixture deactivates the printer
         // through it after the case is done.
         TOrviECFComponente* componente = e.Componente;
         e.Componente = nullptr;
         ::setenv("MVSIM_EPSON_0A22", "000000000800C0000A27|:|", 1);
         e.NaoFiscalCompleto("02", 50, "01", "Troco inicial", 0);
         ::setenv("MVSIM_EPSON_0E15", "000000000800C0000102|:|", 1);
         EXPECT_THROW(e.NaoFiscalCompleto("02", 50, "01", "", 0), EOrviECFSemResposta);
         ::unsetenv("MVSIM_EPSON_0A22");
         ::unsetenv("MVSIM_EPSON_0E15");
         e.Componente = componente;
       },
       "EPSON_Send_From_FileEXX|0E01|0000|\nEPSON_Send_From_FileEXX|0E15|0000|02|5000\n"
       "EPSON_Send_From_FileEXX|0E1A|0000|01|5000||\n"
       "EPSON_Send_From_FileEXX|0A22|0000|Troco inicial|||||||\n"
       "EPSON_Send_From_FileEXX|0E06|0001\n"
       "EPSON_Send_From_FileEXX|0E01|0000|\nEPSON_Send_From_FileEXX|0E15|0000|02|5000\n"
       "EPSON_Send_From_FileEXX|0E18|0008|1\n"},
      // A refusal while a report is open: the report is closed and the cancellation ends there.
      {"CancelaEmRelatorio", nullptr,
       [](TOrviECFEpson& e) {
         ::setenv("MVSIM_EPSON_0A18", "000000000800C0000102|:|", 1);
         ::setenv("MVSIM_EPSON_0810", "000000000800C0020000|:|0", 1);
         // The first 0810 checks the state after the refusal, and the second belongs to
         // FechaRelatorio, which asks for it again before closing. No exception leaves the call,
         // although the printer refused the cancellation.
         e.CancelaCupom(0);
       },
       "EPSON_Send_From_FileEXX|0A18|0008|1\nEPSON_Send_From_FileEXX|0810|0000\n"
       "EPSON_Send_From_FileEXX|0810|0000\nEPSON_Send_From_FileEXX|0E06|0001\n"},
      {"PapelGavetaVerao", nullptr,
       [](TOrviECFEpson& e) {
         // Zero lines asks for the default feed, which is 7.
         e.PulaLinhas(0);
         e.PulaLinhas(2);
         e.CortaPapel(true);
         e.AbreGaveta();
         e.MudaHorarioVerao(true);
       },
       "EPSON_Send_From_FileEXX|0701|0000|7\nEPSON_Send_From_FileEXX|0701|0000|2\n"
       "EPSON_Send_From_FileEXX|0702|0000\nEPSON_Send_From_FileEXX|0707|0000\n"
       "EPSON_Send_From_FileEXX|0707|0001\nEPSON_Send_From_FileEXX|0511|0000\nEPSON_Send_From_FileEXX|0510|0000\n"},
      // The printer has only the toggle: a wanted state it is already in sends nothing after the read,
      // and the form without a state toggles at once.
      {"VeraoJaNoEstado", nullptr,
       [](TOrviECFEpson& e) {
         ::setenv("MVSIM_EPSON_0511", "000000000800C0000000|:|S", 1);
         e.MudaHorarioVerao(true);
         ::unsetenv("MVSIM_EPSON_0511");
         // With the script removed the simulator no longer answers "S", so the printer counts as
         // already out of summer time and only the reading is sent.
         e.MudaHorarioVerao(false);
         e.MudaHorarioVerao();
       },
       "EPSON_Send_From_FileEXX|0511|0000\nEPSON_Send_From_FileEXX|0511|0000\nEPSON_Send_From_FileEXX|0510|0000\n"},
      {"LeituraX", nullptr, [](TOrviECFEpson& e) { e.LeituraX(); },
       "EPSON_Send_From_FileEXX|0810|0000\nEPSON_Send_From_FileEXX|0802|0000\n"},
      {"EstornaUmCCD", nullptr,
       [](TOrviECFEpson& e) {
         ::setenv("MVSIM_EPSON_0908", "000000000800C0000000|:|27", 1);
         ::setenv("MVSIM_EPSON_0907", "000000000800C0000000|:|10|0|0|0|0|0|0|0|0|0|0|0|8", 1);
         // The last parameter of 0E30 is the 10 that comes first in the 0907 answer, the coupon
         // number. The return value is how many were reversed.
         EXPECT_EQ(e.EstornaCCD(false), 1);
       },
       "EPSON_Send_From_FileEXX|0908|0000\nEPSON_Send_From_FileEXX|0907|0000\n"
       "EPSON_Send_From_FileEXX|0E30|0001||||10\nEPSON_Send_From_FileEXX|0810|0000\n"},
      {"OperadorIgual", nullptr,
       [](TOrviECFEpson& e) {
         ::setenv("MVSIM_EPSON_0551", "000000000800C0000000|:|MARIA ", 1);
         // Names are compared without regard to case or outer blanks, so "MARIA " and " maria" are
         // the same operator and 0550 is not sent.
         e.IdentificaOperador(" maria");
       },
       "EPSON_Send_From_FileEXX|0551|0000\n"},
      {"OperadorNovo", nullptr,
       [](TOrviECFEpson& e) {
         ::setenv("MVSIM_EPSON_0551", "000000000800C0000000|:|MARIA", 1);
         ::setenv("MVSIM_EPSON_0907", "000000000800C0000000|:|000045", 1);
         // The name is cut at 20 characters, which leaves a blank at the end: "JOSE DA SILVA SAURO
         // ". After the change the driver reads 0907 until a coupon number comes back. It is
         // scripted here, so one reading is enough.
         e.IdentificaOperador("JOSE DA SILVA SAURO JUNIOR");
       },
       "EPSON_Send_From_FileEXX|0551|0000\nEPSON_Send_From_FileEXX|0550|0001|JOSE DA SILVA SAURO \n"
       "EPSON_Send_From_FileEXX|0907|0000\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Documento d(c.subModelo);
    c.acao(d.E());
    EXPECT_EQ(d.Enviados(), c.enviados);
  }
}

// A printer that keeps refusing: every automatic repeat stops after three attempts
// with the printer's last error.
TEST(EpsonDocumentos, RepeatsAreBoundedAndEndWithThePrintersLastError) {
  struct Caso {
    const char* nome;
    // Set after the activation, so that they affect just the operation under test.
    std::vector<std::pair<const char*, const char*>> respostas;
    std::function<void(TOrviECFEpson&)> acao;
    std::string mensagem, comando;
  };
  // The same hour as the printer clock scripted in 0502, so the date itself is sent unchanged.
  const TDateTime quando = platform::sys::EncodeDateTime(2026, 12, 28, 10, 0, 0);
  const std::vector<Caso> casos = {
      {"CancelaAposCCD",
       {{"MVSIM_EPSON_0A18", "000000000800C0000A15|:|"}, {"MVSIM_EPSON_0908", "000000000800C0000000|:|1"}},
       [](TOrviECFEpson& e) { e.CancelaCupom(0); }, Erro("0A15", "Cancelamento de CDC necessária."),
       "0A18|0008|1"},
      {"ZDataRecusada",
       {{"MVSIM_EPSON_0801", "000000000800C0000107|:|"}, {"MVSIM_EPSON_0502", "000000000800C0000000|:|28122026|100000"}},
       [quando](TOrviECFEpson& e) { e.ReducaoZ(quando); },
       Erro("0107", "Comando aceito apenas dentro de intervenção."), "0801|"},
      {"ZDataForaDoIntervalo", {{"MVSIM_EPSON_0801", "000000000800C0000503|:|"}},
       [](TOrviECFEpson& e) { e.ReducaoZ(0); }, Erro("0503", "Data em intervalo inválido."), "0801|"},
      {"ZCupomAberto", {{"MVSIM_EPSON_0801", "000000000800C0000102|:|"}},
       [](TOrviECFEpson& e) { e.ReducaoZ(0); }, Erro("0102", "Comando inválido para documento atual."), "0801|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Documento d;
    for (const auto& [nome, valor] : c.respostas) ::setenv(nome, valor, 1);
    try {
      c.acao(d.E());
      ADD_FAILURE() << "no error";
    } catch (const EOrviECFErro& x) {
      EXPECT_EQ(x.what(), c.mensagem);
    }
    // comando is matched as a prefix. For the reduction it stops after "0801|" because the
    // extension may differ between the attempts, and all three have to be counted.
    EXPECT_EQ(Conta(d.Enviados(), "FileEXX|" + c.comando), 3u) << d.Enviados();
  }
  // The Z after an open coupon cancels it before each new attempt.
  Documento d;
  ::setenv("MVSIM_EPSON_0801", "000000000800C0000102|:|", 1);
  // Three attempts leave two gaps between them, hence two cancellations. None follows the last
  // refusal.
  EXPECT_THROW(d.E().ReducaoZ(0), EOrviECFErro);
  // This has to be checked before the next fixture is built: both use the same folder, and
  // building the second one deletes the first one's record.
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0A18|0008|1"), 2u);
  // The first refusal of the date drops it: the next attempts go without.
  Documento z;
  ::setenv("MVSIM_EPSON_0801", "000000000800C0000107|:|", 1);
  ::setenv("MVSIM_EPSON_0502", "000000000800C0000000|:|28122026|100000", 1);
  EXPECT_THROW(z.E().ReducaoZ(quando), EOrviECFErro);
  EXPECT_EQ(Conta(z.Enviados(), "FileEXX|0801|0001|28122026|100000"), 1u);
  EXPECT_EQ(Conta(z.Enviados(), "FileEXX|0801|0000||"), 2u);
}

TEST(EpsonDocumentos, ZReductionDateIsKeptWithinFiveMinutesOfThePrinterClock) {
  // The scripted printer clock says 10:00:00. A requested 12:00 is pulled back to 10:05:00, 08:00
  // is moved up to 09:55:00, and 10:00 goes as it is.
  for (const auto& [hora, enviado] : std::vector<std::pair<int, const char*>>{
           {12, "0801|0001|28122026|100500"}, {8, "0801|0001|28122026|095500"}, {10, "0801|0001|28122026|100000"}}) {
    Documento d;
    ::setenv("MVSIM_EPSON_0502", "000000000800C0000000|:|28122026|100000", 1);
    d.E().ReducaoZ(platform::sys::EncodeDateTime(2026, 12, 28, hora, 0, 0));
    EXPECT_EQ(d.Enviados(), std::string("EPSON_Send_From_FileEXX|0502|0000\nEPSON_Send_From_FileEXX|") + enviado + "\n");
  }
}

TEST(EpsonDocumentos, OperatorPollEndsWithinTheTimeOut) {
  Documento d;
  ::setenv("MVSIM_EPSON_0551", "000000000800C0000000|:|MARIA", 1);
  d.E().SetTimeOut(1);
  const TDateTime antes = platform::sys::Now();
  d.E().IdentificaOperador("JOSE");  // the coupon number never comes back
  // Date values count in days, so the difference times 86400 is in seconds. The margin over the
  // one-second time-out leaves room for a slow machine. The check after it makes sure that the
  // driver did ask more than once.
  EXPECT_LT((platform::sys::Now() - antes) * 86400.0, 5.0);
  EXPECT_GT(Conta(d.Enviados(), "FileEXX|0907"), 1u);
}

TEST(EpsonDocumentos, ReportLineOverTheLimitClosesTheReport) {
  Documento d;
  ::setenv("MVSIM_EPSON_0E02", "000000000800C0000E01|:|", 1);
  ::setenv("MVSIM_EPSON_0810", "000000000800C0020000|:|0", 1);
  try {
    // The scripted state says a report is open, so the driver closes it once and then still passes
    // on the printer's refusal, not an error from the closing.
    d.E().LinhaRelatorioGerencial("LINHA", 0);
    ADD_FAILURE();
  } catch (const EOrviECFErro& x) {
    EXPECT_EQ(x.what(), Erro("0E01", "Número de linhas em documento excedido."));
  }
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0E06|0001"), 1u);
}

}  // namespace documentos

namespace leitores {

using documentos::Documento;

// The head of an accepted answer, return code 0000. Tests add the fields after it.
const std::string kOk = "000000000800C0000000|:|";

// Scripts of particular commands for one test, removed at its end.
struct Roteiros {
  std::vector<std::string> nomes;
  // The name is the command, optionally followed by its extension and first parameter, as in
  // "050D_0000_2". The more specific name wins over the plain one. Setting a name again replaces
  // its answer. Declared before the Documento, the scripts are ready for the activation and remain
  // until after the deactivation.
  void operator()(const std::string& nome, const std::string& resposta) {
    ::setenv(("MVSIM_EPSON_" + nome).c_str(), resposta.c_str(), 1);
    nomes.push_back("MVSIM_EPSON_" + nome);
  }
  ~Roteiros() {
    for (const auto& n : nomes) ::unsetenv(n.c_str());
  }
};

TEST(EpsonLeitores, CountersTotalsAndDayFromOneAnswerEachAndTheOwnerOnce) {
  Roteiros r;
  r("0907", kOk + "000123|0045|0003|000007|0002|0001|0004|000099|0005|0006|x|0007|0");
  r("0906", kOk + "1234567890|50000|100|200|x|300|400|x|500|600|x|700|800|900|50|1000|1100|1200|1300|1400|1500");
  r("080A", kOk + "28122026|101500|27122026|235000|000100|x|x|0987");
  r("0507", kOk + " LOJA EXEMPLO |x|x|x|x| 12345678000195 | 123456789 | 9876 |001|LJ-02|x| MARIA ");
  Documento d;
  TOrviECFEpson& e = d.E();
  // All eleven counters come from the one 0907 answer, and the "x" stands at a position that no
  // reader here uses. The same holds for the totals in 0906, the dates in 080A and the owner's
  // data in 0507. The counts below prove that each command went out once.
  EXPECT_EQ(e.GetNumCupom() + "|" + e.GetNumCRZ() + "|" + e.GetNumCRO() + "|" + e.GetNumGNF() + "|" + e.GetNumCDC() +
                "|" + e.GetNumGNFC() + "|" + e.GetNumGRG() + "|" + e.GetNumCCF() + "|" + e.GetNumCFC() + "|" +
                e.GetNumCFD() + "|" + e.GetNumNCN(),
            "000123|0045|0003|000007|0002|0001|0004|000099|0005|0006|0007");
  EXPECT_EQ(e.GetGrandeTotal(), 12345678.9);
  EXPECT_EQ(e.GetVendaBruta(), 500.0);
  EXPECT_EQ(e.GetTotalCancelamentos(), 1.0);
  EXPECT_EQ(e.GetTotalDescontos(), 2.0);
  EXPECT_EQ(e.GetTotalCancelamentosISSQN(), 3.0);
  EXPECT_EQ(e.GetTotalAcrescimos(), 5.0);
  EXPECT_EQ(e.GetTotalTroco(), 0.5);
  EXPECT_EQ(e.GetTotalSubstituicaoTributaria(), 10.0);
  EXPECT_EQ(e.GetTotalNaoTributadoISSQN(), 15.0);
  EXPECT_EQ(e.GetDataMovimento(), platform::sys::EncodeDateTime(2026, 12, 28, 10, 15, 0));
  EXPECT_EQ(e.GetDataHoraUltimaReducaoZ(), platform::sys::EncodeDateTime(2026, 12, 27, 23, 50, 0));
  EXPECT_EQ(e.GetNumCOOInicial(), "000100");
  EXPECT_EQ(e.GetNumReducoesZRestantes(), "0987");
  EXPECT_EQ(e.GetCNPJ(), "12345678000195");
  // The shop number is the part after the dash in "LJ-02". The other owner texts lose their outer
  // blanks.
  EXPECT_EQ(e.GetNumLoja(), "02");
  EXPECT_EQ(e.GetNumECF(), "001");
  EXPECT_EQ(e.GetIE() + "|" + e.GetIM() + "|" + e.GetCliche() + "|" + e.GetUsuarioAtual(),
            "123456789|9876|LOJA EXEMPLO|MARIA");
  const std::string enviados = d.Enviados();
  for (const char* c : {"FileEXX|0907", "FileEXX|0906", "FileEXX|080A", "FileEXX|0507"})
    EXPECT_EQ(Conta(enviados, c), 1u) << c;
  // A document step empties the caches: the next reader asks again.
  e.LimpaCache(true);
  e.GetNumCRZ();
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0907"), 2u);
}

// The printed readings and a non-fiscal item make the kept counters, totals and day stale: each
// reader asks again after them; a pulled line keeps them.
TEST(EpsonLeitores, ThePrintedReadingsAndTheNonFiscalItemEmptyTheKeptAnswers) {
  Roteiros r;
  r("0907", kOk + "000123|0045");
  r("0906", kOk + "1234567890|50000");
  r("080A", kOk + "28122026|101500");
  const TDateTime dia = platform::sys::EncodeDate(2026, 12, 1);
  // The last value is how often each command must appear after reading, operating and reading
  // again: 2 when the operation emptied the kept answers, 1 when it left them.
  const std::vector<std::tuple<const char*, std::function<void(TOrviECFEpson&)>, std::size_t>> casos = {
      {"reading by reductions", [](TOrviECFEpson& e) { e.LeituraMemoriaFiscal(1, 10, true); }, 2},
      {"reading by dates", [dia](TOrviECFEpson& e) { e.LeituraMemoriaFiscal(dia, dia, false); }, 2},
      {"non-fiscal item", [](TOrviECFEpson& e) { e.RegistraItemNaoFiscal("02", 5, ""); }, 2},
      {"line feed", [](TOrviECFEpson& e) { e.PulaLinhas(2); }, 1},
  };
  for (const auto& [nome, operacao, vezes] : casos) {
    Documento d;
    TOrviECFEpson& e = d.E();
    // A value left by an earlier operation. It has to disappear together with the kept answers and
    // survive the line feed.
    e.RespostasComando["SubTotal"] = "100";
    // One reader for each of the three kept answers: 0907, 0906 and 080A.
    auto le = [&e] {
      e.GetNumCRZ();
      e.GetGrandeTotal();
      e.GetDataMovimento();
    };
    le();
    operacao(e);
    le();
    const std::string enviados = d.Enviados();
    for (const char* c : {"FileEXX|0907", "FileEXX|0906", "FileEXX|080A"}) EXPECT_EQ(Conta(enviados, c), vezes) << nome << c;
    EXPECT_EQ(e.RespostasComando.count("SubTotal"), vezes == 1 ? 1u : 0u) << nome;
  }
}

// Totals may come negative; the equipment data: serial and MFD serial asked each time, the
// sub-model and version kept from the activation's answer; the owner data one answer kept for
// the activation once the shop number came (an empty CNPJ is not asked again).
TEST(EpsonLeitores, NegativeTotalsEquipmentAndOwnerData) {
  Roteiros r;
  // Amounts may carry a minus sign. "-0" and fields that are not numbers, such as "x" and "y",
  // have to read as zero instead of raising an error.
  r("0906", kOk + "-1234567890|500|-100|x|x|-0|y|x|x|x|x|x|x|x|-50|0000|x|x|x|x|99");
  r("0402", kOk + "EP0123456789| MFD0001 |x|FBIII X|x|01.02.03");
  r("0507", kOk + " LOJA |x|x|x|x||  |x|001 |LJ-02|x| ");
  Documento d;
  TOrviECFEpson& e = d.E();
  // Member pointers let one loop call all the readers and compare their results. The count after
  // the loop shows that they shared a single 0906 answer.
  const struct {
    double (TOrviECFEpson::*leitor)();
    double esperado;
  } totais[] = {{&TOrviECFEpson::GetGrandeTotal, -12345678.9},
                {&TOrviECFEpson::GetVendaBruta, 5.0},
                {&TOrviECFEpson::GetTotalCancelamentos, -1.0},
                {&TOrviECFEpson::GetTotalCancelamentosISSQN, 0},
                {&TOrviECFEpson::GetTotalDescontosISSQN, 0},
                {&TOrviECFEpson::GetTotalTroco, -0.5},
                {&TOrviECFEpson::GetTotalSubstituicaoTributaria, 0},
                {&TOrviECFEpson::GetTotalNaoTributadoISSQN, 0.99}};
  for (const auto& t : totais) EXPECT_EQ((e.*t.leitor)(), t.esperado);
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0906"), 1u);
  EXPECT_EQ(e.GetSubModeloECF(), "FBIII X");
  EXPECT_EQ(e.GetNumVersao(), "01.02.03");
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0402"), 0u);  // read at activation
  EXPECT_EQ(e.GetNumSerie(), "EP0123456789");
  EXPECT_EQ(e.GetNumSerieMFD(), "MFD0001");
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0402"), 2u);
  // The printer's number is returned exactly as sent, with its trailing blank, unlike the trimmed
  // texts around it.
  EXPECT_EQ(e.GetNumECF(), "001 ");
  EXPECT_EQ(e.GetNumLoja(), "02");
  EXPECT_EQ(e.GetCliche(), "LOJA");
  EXPECT_EQ(e.GetCNPJ() + "|" + e.GetIE() + "|" + e.GetUsuarioAtual(), "||");
  // The new answer must not show up yet, because the first one brought a shop number and is kept
  // until the next activation, empty fields included. Deactivating and activating again is what
  // lets the new values in.
  r("0507", kOk + " LOJA |x|x|x|x|12345678000195|IE1|x|001 |LJ-02|x|ANA");
  EXPECT_EQ(e.GetCNPJ() + "|" + e.GetIE() + "|" + e.GetUsuarioAtual(), "||");
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0507"), 1u);
  d.ecf.Desativar();
  d.ecf.Ativar();
  EXPECT_EQ(e.GetCNPJ() + "|" + e.GetIE() + "|" + e.GetUsuarioAtual(), "12345678000195|IE1|ANA");
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0507"), 2u);
  // While the shop number comes empty, it is asked again; the fields that came stay.
  r("0507", kOk + " LOJA |x|x|x|x|123|IE1|x|001 |LJ|x|ANA");
  d.ecf.Desativar();
  d.ecf.Ativar();
  EXPECT_EQ(e.GetNumLoja(), "");
  EXPECT_EQ(e.GetCNPJ(), "123");
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0507"), 3u);
  EXPECT_EQ(e.GetNumLoja(), "");
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0507"), 4u);
}

// An accepted step keeps its answer's fields (the last operations' fields started anew, or not, by
// the step) and empties the counters kept; a refused one leaves both as they were.
TEST(EpsonDocumentos, AnAcceptedStepKeepsItsAnswerARefusedOneLeavesWhatWasKept) {
  using Guardadas = std::map<std::string, std::string>;
  struct Caso {
    const char* nome;
    const char* comando;
    std::function<void(TOrviECFEpson&)> acao;
    Guardadas guardadas;  // after the accepted step
  };
  const Guardadas cancelado = {{"SubTotal", "1000"}, {"ValorCancelado", "250"}};
  // All cases get the same answer, "1000|250", and differ in which fields they keep and under what
  // names. "Antigo" survives only the item's adjustment, the one step here that adds to the kept
  // fields instead of starting them anew.
  const std::vector<Caso> casos = {
      {"item", "0A18", [](TOrviECFEpson& e) { e.CancelaItemVendido(3); }, cancelado},
      {"item's discount", "0A18", [](TOrviECFEpson& e) { e.CancelaDescontoAcrescimoItem(3, "D"); }, cancelado},
      {"receipt", "0E18", [](TOrviECFEpson& e) { e.CancelaNaoFiscal(); }, cancelado},
      {"subtotal", "0A04", [](TOrviECFEpson& e) { e.SubtotalizaCupom(-1, ""); }, {{"SubTotal", "1000"}}},
      {"receipt's subtotal", "0E16", [](TOrviECFEpson& e) { e.SubtotalizaNaoFiscal(0.5, ""); }, {{"SubTotal", "1000"}}},
      {"item's adjustment", "0A07", [](TOrviECFEpson& e) { e.DescontoAcrescimoItemAnterior(1, "D", "$", 2); },
       {{"Antigo", "x"}, {"SubTotal", "1000"}}},
      {"payment", "0A05", [](TOrviECFEpson& e) { e.EfetuaPagamento("01", 5, "", false, 0); },
       {{"TotalAPagar", "1000"}, {"TotalTroco", "250"}}},
  };
  for (const Caso& c : casos) {
    Roteiros r;
    r("0907", kOk + "000123|0045");
    Documento d;
    TOrviECFEpson& e = d.E();
    e.RespostasComando = {{"Antigo", "x"}};
    // Fills the kept counters. After the accepted step the next reading has to ask again, giving
    // 2. After the refused step it must not, so the count is still 2 at the end.
    e.GetNumCRZ();
    r(c.comando, kOk + "1000|250");
    c.acao(e);
    EXPECT_EQ(e.RespostasComando, c.guardadas) << c.nome;
    e.GetNumCRZ();
    EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0907"), 2u) << c.nome;
    e.RespostasComando = {{"Antigo", "x"}};
    r(c.comando, "000000000800C0000A1D|:|");
    EXPECT_THROW(c.acao(e), EOrviECFErro) << c.nome;
    EXPECT_EQ(e.RespostasComando, (Guardadas{{"Antigo", "x"}})) << c.nome;
    e.GetNumCRZ();
    EXPECT_EQ(Conta(d.Enviados(), "FileEXX|0907"), 2u) << c.nome;
  }
}

TEST(EpsonLeitores, DocumentFiguresAndTheirToleratedCodes) {
  Roteiros r;
  Documento d;
  TOrviECFEpson& e = d.E();
  // A kept subtotal answers without a command. It may hold a decimal comma, as here. The printer's
  // own "5678" means 56.78, and it is kept as it came, so the map is cleared before the next
  // reading to force a new question.
  e.RespostasComando["SubTotal"] = "12,34";
  EXPECT_EQ(e.GetSubtotal(), 12.34);  // no command
  e.RespostasComando.clear();
  r("0A03", kOk + "5678");
  EXPECT_EQ(e.GetSubtotal(), 56.78);
  EXPECT_EQ(e.RespostasComando["SubTotal"], "5678");
  e.RespostasComando.clear();
  // Some refusals mean that there is no figure to report: 0A13 gives a subtotal of zero, 0202
  // falls back to the driver's own sum of payments, and 0102 gives item number zero.
  r("0A03", "000000000800C0000A13|:|");
  EXPECT_EQ(e.GetSubtotal(), 0.0);
  r("0A0A", kOk + "x|x|2500");
  EXPECT_EQ(e.GetTotalPago(), 25.0);
  r("0A0A", "000000000800C0000202|:|");
  EXPECT_EQ(e.GetTotalPago(), e.TotalPagoDriver());
  r("0903", kOk + "7");
  EXPECT_EQ(e.GetNumUltItem(), 7);
  r("0903", "000000000800C0000102|:|");
  EXPECT_EQ(e.GetNumUltItem(), 0);
  r("0A0A", "000000000800C0000304|:|");
  EXPECT_THROW(e.GetTotalPago(), EOrviECFErro);  // any other code is the printer's error
  // The status digits in this head read 0084. The 4 is bit 2, low paper.
  r("0001", "000000000840C0000000|:|");  // bit 2 of the printer status
  EXPECT_TRUE(e.GetPoucoPapel());
  r("0708", kOk + "S");
  EXPECT_TRUE(e.GetGavetaAberta());
  r("0513", kOk + "N");
  EXPECT_FALSE(e.GetParamDescontoISSQN());
  // The flags are an "S" exactly, as the printer sent it.
  for (const auto& [campo, esperado] : std::vector<std::pair<std::string, bool>>{{"S", true}, {"N", false}, {" S", false}}) {
    r("0708", kOk + campo);
    EXPECT_EQ(e.GetGavetaAberta(), esperado) << campo;
    r("0511", kOk + campo);
    EXPECT_EQ(e.GetHorarioVerao(), esperado) << campo;
    r("0513", kOk + campo);
    EXPECT_EQ(e.GetParamDescontoISSQN(), esperado) << campo;
  }
}

TEST(EpsonTabelas, RatesFormsReceiptsAndReports) {
  Roteiros r;
  // Rates come in groups of three: index, rate in hundredths of a percent, and total in
  // hundredths. "T01|1800|10000" is 18% with a total of 100.00. The letter at the start of the
  // index becomes the type.
  r("0542", kOk + "T01|1800|10000|S02|500|2000|T03");  // a trailing incomplete group is ignored
  // The printer announces two payment forms. Position 1 is a gap, so the loading goes on to
  // position 3 until both are found, and each form keeps its printer position as its index.
  r("0901_0000", kOk + "2");
  r("050D_0000_1", "000000000800C000090C|:|");  // a gap does not count
  r("050D_0000_2", kOk + "DINHEIRO|N");
  r("050D_0000_3", kOk + "CARTAO|S");
  r("0902_0000", kOk + "x|4550");
  // The plain 0902_0001 answer refuses the receipts that are not scripted. Position 3 has a more
  // specific script and is the one that loads.
  r("0902_0001", "000000000800C0000701|:|");
  r("0902_0001_3", kOk + "FUNDO DE TROCO|1000|4");
  r("0901_0002", kOk + "1");
  r("0902_0002_1", kOk + "CONFERENCIA|12");
  Documento d;
  TOrviECFEpson& e = d.E();
  e.CarregaAliquotas();
  ASSERT_EQ(e.Aliquotas().Count(), 2);
  EXPECT_EQ(e.Aliquotas()[1]->Indice, "S02");
  EXPECT_EQ(e.Aliquotas()[1]->Tipo(), 'S');
  EXPECT_EQ(e.Aliquotas()[1]->Aliquota, 5.0);
  EXPECT_EQ(e.Aliquotas()[0]->Total, 100.0);

  e.CarregaFormasPagamento();
  ASSERT_EQ(e.FormasPagamento().Count(), 2);
  EXPECT_EQ(e.FormasPagamento()[0]->Indice, "2");
  EXPECT_FALSE(e.FormasPagamento()[0]->PermiteVinculado);
  EXPECT_TRUE(e.FormasPagamento()[1]->PermiteVinculado);
  e.LerTotaisFormaPagamento();
  EXPECT_EQ(e.FormasPagamento()[1]->Total, 45.5);
  std::string desc = "VALE ALIMENTACAO REFEICAO";
  // With "0" as the position the driver chooses 4, the one after the highest loaded, and not the
  // gap at 1. The description is cut at 15 characters, and the new form joins the loaded table
  // without another reading.
  e.ProgramaFormaPagamento(desc, true, "0");
  EXPECT_NE(d.Enviados().find("FileEXX|050C|0001|4|VALE ALIMENTACA\n"), std::string::npos);
  ASSERT_NE(e.AchaFPGIndice("4"), nullptr);
  EXPECT_EQ(e.AchaFPGIndice("4")->Descricao, "VALE ALIMENTACA");

  // The search for "suprimento" ignores case and outer blanks and is answered by "FUNDO DE TROCO",
  // the only receipt programmed. The table is loaded by the search itself, as no loading call
  // comes before it.
  ASSERT_NE(e.AchaCNFDescricao(" suprimento ", true, true), nullptr);
  EXPECT_EQ(e.ComprovantesNaoFiscais().Count(), 1);
  EXPECT_EQ(e.ComprovantesNaoFiscais()[0]->Indice, "3");
  EXPECT_EQ(e.ComprovantesNaoFiscais()[0]->Contador, 4);

  std::string rg = "  conferencia de mesa  ";
  try {
    std::string igual = "Conferencia";
    // The comparison ignores case, so "Conferencia" clashes with the programmed "CONFERENCIA". The
    // name is passed by reference and can be changed, which is why it needs a variable.
    e.ProgramaRelatorioGerencial(igual, "");
    ADD_FAILURE();
  } catch (const EOrviECFErro& x) {
    EXPECT_STREQ(x.what(), "Relatório Gerencial (Conferencia) já existe.");
  }
  e.ProgramaRelatorioGerencial(rg, "");
  // The caller's text is rewritten to what was programmed: trimmed first and then cut at 15
  // characters, which leaves the blank after "de".
  EXPECT_EQ(rg, "conferencia de ");
  EXPECT_NE(d.Enviados().find("FileEXX|0570|0000|conferencia de \n"), std::string::npos);
}

TEST(EpsonTabelas, FormsLoadIsBoundedAndAFullPrinterRefusesANewForm) {
  Roteiros r;
  r("0901_0000", kOk + "30");
  r("050D", "000000000800C000090C|:|");
  // These answers take precedence over the plain 050D refusal, so positions 2 to 20 exist and
  // position 1 does not.
  for (int i = 2; i <= 20; ++i) r("050D_0000_" + std::to_string(i), kOk + "FORMA " + std::to_string(i) + "|N");
  Documento d;
  TOrviECFEpson& e = d.E();
  e.CarregaFormasPagamento();  // 30 announced, 19 present: ends at position 20
  EXPECT_EQ(e.FormasPagamento().Count(), 19);
  EXPECT_EQ(Conta(d.Enviados(), "FileEXX|050D"), 20u);
  std::string desc = "PIX";
  try {
    // Position 20 is taken, and the gap at position 1 does not count as room for a new form.
    e.ProgramaFormaPagamento(desc, false, "");
    ADD_FAILURE();
  } catch (const EOrviECFErro& x) {
    EXPECT_STREQ(x.what(), "Não há espaço para programar novas Formas de Pagamento");
  }
  // A failed load leaves the table unloaded, to be read again.
  r("050D_0000_5", "000000000800C0000304|:|");
  EXPECT_THROW(e.CarregaFormasPagamento(), EOrviECFErro);
  r("050D_0000_5", kOk + "FORMA 5|N");
  // The access itself loads the table again. After the failed load no half-filled table may be
  // returned.
  EXPECT_EQ(e.FormasPagamento().Count(), 19);
}

TEST(EpsonTabelas, RateTextsAreRewrittenBeforeTheLookUp) {
  Roteiros r;
  r("0542", kOk + "T01|1800|0");
  Documento d;
  TOrviECFEpson& e = d.E();
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"SF", "FS"}, {"sn", "NS"}, {"T18", "TT18"}, {"s05", "Ts05"}, {"F1", "F"}, {"IS", "IS"}, {"N", "N"}};
  for (const auto& [texto, devolvido] : casos) {
    // A copy, because the look-up rewrites the text it is given. That rewriting is what is checked
    // here, so the rate returned is not looked at.
    std::string t = texto;
    e.AchaICMSAliquota(t);
    EXPECT_EQ(t, devolvido) << texto;
  }
}

TEST(EpsonLeituras, SerialReadingsFollowTheContinuationFlag) {
  Roteiros r;
  // For the fiscal memory the continuation flag is the last field, after the lines. "S" makes the
  // driver ask again with extension 000E until "N" comes. In the X reading the flag is the second
  // field, the lines follow it, and the extension goes from 0001 to 0003.
  r("0910_000A", kOk + "LINHA 1|LINHA 2|S");
  r("0910_000E", kOk + "LINHA 3|N");
  r("0802_0001", kOk + "x|S|X 1|X 2");
  r("0802_0003", kOk + "x|N|X 3");
  Documento d;
  TOrviECFEpson& e = d.E();
  std::vector<std::string> l;
  e.LeituraMemoriaFiscalSerial(1, 10, l, true);
  EXPECT_EQ(l, (std::vector<std::string>{"LINHA 1", "LINHA 2", "LINHA 3"}));
  // The same vector is passed again. The earlier lines must be gone, so each reading replaces the
  // content instead of adding to it.
  e.LeituraXSerial(l);
  EXPECT_EQ(l, (std::vector<std::string>{"X 1", "X 2", "X 3"}));
  e.LeituraMemoriaFiscal(1, 10, false);
  e.LeituraMemoriaFiscal(platform::sys::EncodeDate(2026, 12, 1), platform::sys::EncodeDate(2026, 12, 28), true);
  const std::string enviados = d.Enviados();
  EXPECT_NE(enviados.find("FileEXX|0910|000A|1|10||\nEPSON_Send_From_FileEXX|0910|000E|1|10||\n"), std::string::npos)
      << enviados;
  EXPECT_NE(enviados.find("FileEXX|0910|0000|1|10||\n"), std::string::npos);
  EXPECT_NE(enviados.find("FileEXX|0910|0003|||01122026|28122026\n"), std::string::npos);
}

// Fields 0-24 of "090D", then the rates in pairs from 25.
std::string RespostaZ(const std::string& data, const std::string& hora) {
  // Fields 3 to 21 hold their own position times 100, which reads as that many whole units. A
  // wrong field therefore shows up by its number: ValorVendaBruta must be 3.0 from field 3, and
  // AcrescimoOPNF 18.0 from field 18.
  std::string r = kOk + "0045|000123|0003";
  for (int i = 3; i <= 21; ++i) r += "|" + std::to_string(i * 100);
  return r + "|" + data + "|" + hora + "|99900|1800|5000|1200|700";
}

TEST(EpsonReducaoZ, TheLastReductionAndItsMovementDate) {
  struct Caso {
    const char* nome;
    std::string dia080A, hora080A, diaRZ, horaRZ;
    TDateTime movimento;
  };
  // The movement date is not in the 090D answer. It is worked out from the day and time in 080A
  // and the date and time of the reduction. In "Depois" the reduction falls on the 28th while 080A
  // answers the 27th, and the 27th is the movement.
  const std::vector<Caso> casos = {
      // The reduction on the day before: the movement takes the reduction's date.
      {"DiaAnterior", "28122026", "081500", "27122026", "235000", platform::sys::EncodeDate(2026, 12, 27)},
      // On the movement day itself, earlier: the end of the previous day.
      {"MesmoDia", "28122026", "101500", "28122026", "090000", platform::sys::EncodeDate(2026, 12, 27)},
      {"Depois", "27122026", "101500", "28122026", "090000", platform::sys::EncodeDate(2026, 12, 27)},
  };
  for (const Caso& c : casos) {
    Roteiros r;
    r("0542", kOk + "T01|1800|0|S02|500|0");
    r("080A", kOk + c.dia080A + "|" + c.hora080A + "|x|x|000100|x|x|0987");
    // The second field, 0045, is the number of the last reduction. The driver passes it to 090D to
    // choose which reduction to read.
    r("0907", kOk + "000123|0045");
    r("090D_0000", RespostaZ(c.diaRZ, c.horaRZ));
    // Extension 0001 repeats the layout for the service tax, with its rate pairs again from field
    // 25: 5% with a total of 2.50. The date fields are "x" here, so the dates have to come from
    // the 0000 answer.
    r("090D_0001", kOk + "0045|000123|0003|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|x|x|0|500|250");
    Documento d;
    TOrviECFEpson& e = d.E();
    // This call does the reading. It returns the data as text and also fills the object from
    // DadosReducaoZClass, so it has to come before the checks on that object.
    const std::string ini = e.GetDadosUltimaReducaoZ();
    const TOrviECFDadosRZ& z = e.DadosReducaoZClass();
    EXPECT_EQ(z.DataDoMovimento(), c.movimento) << c.nome;
    EXPECT_EQ(z.CRZ, 45) << c.nome;
    EXPECT_EQ(z.COO, 123);
    EXPECT_EQ(z.ValorVendaBruta, 3.0);
    EXPECT_EQ(z.AcrescimoOPNF, 18.0);
    EXPECT_EQ(z.TotalOperacaoNaoFiscal, 21.0);
    EXPECT_EQ(z.ValorGrandeTotal, 999.0);
    EXPECT_NE(d.Enviados().find("FileEXX|090D|0000|0045\n"), std::string::npos);
    ASSERT_EQ(z.TodasAliquotas().Count(), 2) << c.nome;  // 18% ICMS found, 12% not programmed; 5% ISS
    EXPECT_EQ(z.TodasAliquotas()[0]->Total, 50.0);
    EXPECT_EQ(z.TodasAliquotas()[1]->Tipo(), 'S');
    EXPECT_EQ(z.TodasAliquotas()[1]->Total, 2.5);
    EXPECT_FALSE(ini.empty());
  }
}

}  // namespace leitores
}  // namespace
}  // namespace devices::ecf
