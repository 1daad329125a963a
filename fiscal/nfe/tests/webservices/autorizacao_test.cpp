/*
 * Exercises the NF-e component against SimuladorSefaz and checks both ends: what the component
 * returns, throws and saves, and which requests the simulator received. Tests on the Autorizacao
 * fixture add documents with NFCe() or NFe55(), then sign, send, query, cancel or load them
 * through one TOrviNFe whose pauses are recorded instead of slept. Those on RotaIntegrador put
 * IntegradorRelay in the path, a clock whose sleeps do the work of an outside program exchanging
 * files in two folders. Expected digests and outside signatures come from the sha1sum and xmlsec1
 * programs, so the component is not checked against itself.
 */
#include <fiscal/nfe/webservices/orvinfe.h>

#include <fiscal/dfe/distdfeint.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/gzip.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/integrador/orviintegrador.h>

#include <platform/net/orvimail.h>
#include <platform/net/tests/smtp_sink.h>

#include <platform/cert/crypto.h>
#include <platform/cert/tests/testpki.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "../nfexmlwriter_docs.h"
#include "danfefalso.h"
#include "../schemafolder.h"
#include "no_simulador.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <iterator>

namespace fiscal::nfe {
namespace {

using dfe::testing::SimuladorSefaz;
using platform::cert::testing::TestPki;

// Binary mode keeps "\r\n" and accented bytes exactly as they were written, which the byte
// comparisons below depend on. A file that cannot be opened gives an empty string and not an
// exception, so a missing file shows up as a failed search or comparison in the caller.
std::string Ler(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Member order matters here. Members are destroyed in reverse, so nfe goes before sim and dir, the
// simulator and the folder it was connected to in SetUp. References returned by NFCe() and NFe55()
// point into the component's list; tests keep using them after adding more documents, so the list
// has to leave its elements in place when it grows. They end with NotasFiscais.Clear().
class Autorizacao : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from this function alone, leaving sim null; a derived fixture must look at
  // IsSkipped() before it uses sim. The time zone configuration lives outside the fixture, so it
  // is read before the component is set up and TearDown puts it back for the next test.
  void SetUp() override {
    pasta = testing::NewestSchemaFolder();
    if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    fuso = dfe::FusoHorarioConfigurado();
    sim = std::make_unique<SimuladorSefaz>(pasta + "/");
    testing::LigaAoSimulador(nfe, pasta, dir.Path(), *sim, 2000);
    // Replaces the real wait: each pause the component asks for is noted in milliseconds and
    // returns at once. Tests then compare the exact sequence, for instance {1000, 1000, 1000}, and
    // no time is spent waiting between queries.
    nfe.Pausar = [this](unsigned ms) { pausas.push_back(ms); };
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(fuso); }
  // Switches the whole component to model NFC-e, not just this document, so whatever the test does
  // afterwards runs under that model. The CSC and its id are set because the QR code cannot be
  // built without them, as the end of QRCodeVersionsAndTheConsultAddress shows.
  NotaFiscal& NFCe() {
    nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
    nfe.Configuracoes().Geral().SetIdCSC("1");
    nfe.Configuracoes().Geral().SetCSC("CSCTESTE0123456789");
    NotaFiscal& n = nfe.NotasFiscais.Add();
    testing::makeNFCe01(n.NFe);
    testing::emitidaAgora(n.NFe);
    return n;
  }
  // Leaves the configured model alone. Each call fills in the same sample document, so a test that
  // needs two different keys has to change Ide.nNF on one of them before the key is generated.
  NotaFiscal& NFe55() {
    NotaFiscal& n = nfe.NotasFiscais.Add();
    testing::makeNFeSimples01(n.NFe);
    testing::emitidaAgora(n.NFe);
    return n;
  }
  std::string pasta;
  dfe::TTimeZoneConf fuso;
  platform::sys::TempFolder dir{"autorizacao"};
  std::unique_ptr<SimuladorSefaz> sim;
  TOrviNFe nfe;
  std::vector<unsigned> pausas;
};

// Pedidos counts requests by the root element of the message, here consStatServ. The component
// must also be back at stIdle once the call returns, a condition the failure tests below check as
// well.
TEST_F(Autorizacao, StatusOfTheService) {
  TNFeStatusServico& s = nfe.WebServices->StatusServico;
  ASSERT_TRUE(s.Executar()) << s.Msg();
  EXPECT_EQ(s.cStat, 107);
  EXPECT_EQ(s.xMotivo, "Serviço em Operação");
  EXPECT_EQ(s.cUF, 35);
  EXPECT_EQ(nfe.Status(), stIdle);
  EXPECT_EQ(sim->Pedidos("consStatServ"), 1);
}

// The arguments of Enviar are the batch number, whether to print, whether to send synchronously
// and, in ACompressedBatchCarriesTheUtf8BytesItDeclares, whether to compress. The third one is
// false here, yet there is one enviNFe and no consReciNFe: the protocol came back in the answer to
// the batch itself.
TEST_F(Autorizacao, SynchronousNFCeIsSavedAsNfeProc) {
  NotaFiscal& n = NFCe();
  std::vector<std::string> logs;
  nfe.OnGerarLog = [&](const std::string& l, bool&) { logs.push_back(l); };
  ASSERT_TRUE(nfe.Enviar("1", false, false));  // NFC-e always goes synchronously
  // The batch's log names the key of the protocol it carried.
  const std::string linhaChave = "\r\nchNFe: " + n.NumID() + " \r\n";
  EXPECT_NE(std::find_if(logs.begin(), logs.end(),
                         [&](const std::string& l) { return l.find(linhaChave) != std::string::npos; }),
            logs.end());
  EXPECT_EQ(sim->Pedidos("enviNFe"), 1);
  EXPECT_EQ(sim->Pedidos("consReciNFe"), 0);
  EXPECT_EQ(n.cStat(), 100);
  EXPECT_TRUE(n.Confirmada());
  EXPECT_FALSE(n.NFe.procNFe.nProt.empty());
  EXPECT_EQ(nfe.WebServices->Enviar.cStat, 100);
  const std::string arquivo = n.CalcularNomeArquivoCompleto();
  EXPECT_EQ(platform::sys::ExtractFileName(arquivo), n.NumID() + "-nfe.xml");
  const std::string salvo = Ler(arquivo);
  EXPECT_NE(salvo.find("<nfeProc"), std::string::npos);
  EXPECT_NE(salvo.find("<nProt>" + n.NFe.procNFe.nProt + "</nProt>"), std::string::npos);
  EXPECT_TRUE(sim->Autorizada(n.NumID()));

  // Sending the same key again: the duplicate answer, and the saved document stays.
  n.SetXMLOriginal("");
  // The number is unchanged, so this is the same key; with the stored text emptied the document
  // has to be produced from its fields again. ADD_FAILURE lets the test carry on, so the check of
  // the saved file after the catch still runs.
  try {
    nfe.Enviar("2", false, true);
    ADD_FAILURE() << "duplicate accepted";
  } catch (const dfe::EOrviDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicidade de NF-e"), std::string::npos) << e.what();
  }
  // The copy in salvo was read before the second send. Its protocol is the proof of authorisation,
  // so a refused duplicate must leave the file byte for byte as it was.
  EXPECT_EQ(Ler(arquivo), salvo);
}

// Covers the three ways the wait for a receipt can go: a result after some answers of "in
// processing", a batch that never finishes, and a receipt that gives no average time. The settings
// made at the start hold for all three parts, and so do the simulator's request counts.
TEST_F(Autorizacao, AsynchronousBatchWaitsAndRetries) {
  NotaFiscal& n = NFe55();
  sim->SetEmProcessamento(2);
  dfe::TWebServicesConf& ws = nfe.Configuracoes().WebServices();
  ws.SetTentativas(2);
  ws.AguardarConsultaRet = 3000;
  ws.SetIntervaloTentativas(500);
  ASSERT_TRUE(nfe.Enviar("7", false, false)) << nfe.WebServices->Retorno.Msg();
  // The simulator answers "in processing" twice and gives the result on the third query, hence 2 +
  // 1 = 3 queries, each preceded by one pause. The configured interval of 500 ms does not appear
  // in the pauses; the steps are of 1000 ms.
  EXPECT_EQ(sim->Pedidos("consReciNFe"), 3);
  // The first query after the receipt's tMed (1 s), not the whole configured wait.
  EXPECT_EQ(pausas, (std::vector<unsigned>{1000, 1000, 1000}));
  EXPECT_EQ(n.cStat(), 100);
  EXPECT_EQ(nfe.WebServices->Retorno.cStat, 100);
  EXPECT_EQ(nfe.WebServices->Retorno.ChaveNFe, n.NumID());
  EXPECT_NE(Ler(n.CalcularNomeArquivoCompleto()).find("<nfeProc"), std::string::npos);

  // Always in processing: queries at every step of the whole wait the settings
  // allow (3 s and two steps of 1 s), then the batch's message.
  NotaFiscal& outra = nfe.NotasFiscais[0];
  // This is the same list entry as n, given a new number. The key follows the number, so the
  // simulator takes it as a new document and does not answer with the duplicate rejection.
  outra.NFe.Ide.nNF = 99;
  outra.SetXMLOriginal("");
  // Ten unfinished answers are more than the component will ask for. The total wait is 3000 + 2 x
  // 1000 = 5000 ms, which in steps of 1000 ms makes 5 queries, so the result is never reached and
  // the call has to give up.
  sim->SetEmProcessamento(10);
  pausas.clear();
  try {
    nfe.Enviar("8", false, false);
    ADD_FAILURE() << "batch in processing accepted";
  } catch (const dfe::EOrviDFeException& e) {
    EXPECT_STREQ(e.what(), "Lote em processamento");
  }
  // Pedidos has been counting since the fixture was created, so the three queries of the first
  // part are added to these five. The pauses were cleared in between and show only the second
  // part.
  EXPECT_EQ(sim->Pedidos("consReciNFe"), 3 + 5);
  EXPECT_EQ(pausas, (std::vector<unsigned>{1000, 1000, 1000, 1000, 1000}));
  EXPECT_EQ(nfe.WebServices->Retorno.xMotivo, "Lote em processamento");

  // A receipt without tMed: the configured wait first, as before.
  NotaFiscal& terceira = nfe.NotasFiscais[0];
  terceira.NFe.Ide.nNF = 100;
  terceira.SetXMLOriginal("");
  sim->SetEmProcessamento(0);
  pausas.clear();
  nfe.WebServices->Retorno.TMedRecibo = -1;
  TNFeRetRecepcao& ret = nfe.WebServices->Retorno;
  TNFeRecepcao& env = nfe.WebServices->Enviar;
  // The two services are run by hand, because nfe.Enviar goes from the receipt to the query in one
  // call and leaves no moment to remove the average time. What nfe.Enviar would do has to be done
  // here: clear the service, set batch number and mode, and sign the list before Executar.
  env.Clear();
  env.Lote = "9";
  env.Sincrono = false;
  nfe.NotasFiscais.Assinar();
  ASSERT_TRUE(env.Executar()) << env.Msg();
  ret.Clear();
  ret.Recibo = env.Recibo;
  // Set after ret.Clear() and after the batch was sent, so that neither step can put another value
  // in its place. With -1 the only pause is the 3000 ms of AguardarConsultaRet, and the first
  // query already has the result.
  ret.TMedRecibo = -1;
  ASSERT_TRUE(ret.Executar()) << ret.Msg();
  EXPECT_EQ(pausas, (std::vector<unsigned>{3000}));
}

// A batch whose document the authority refuses: the receipt query fails with
// each document not confirmed, by number, status and reason.
TEST_F(Autorizacao, AsynchronousBatchListsTheDocumentsNotConfirmed) {
  NotaFiscal& n = NFe55();
  // Dates are counted in days, so this moves the issue date 90 days back and the authority refuses
  // the document. The exact rejection code is not fixed by the test, only that there is one and
  // that it is not 100.
  n.NFe.Ide.dEmi -= 90;
  try {
    nfe.Enviar("6", false, false);
    ADD_FAILURE() << "refused batch accepted";
  } catch (const dfe::EOrviDFeException& e) {
    ASSERT_GT(n.cStat(), 0);
    EXPECT_NE(n.cStat(), 100);
    EXPECT_FALSE(n.Msg().empty());
    // The expected text is built from the document itself, which proves that the refusal was
    // copied into it before the exception was thrown. A line has the form number->status-reason
    // and ends in "\r\n", the last one included.
    EXPECT_EQ(std::string(e.what()), "Nota(s) não confirmadas:\r\n" + std::to_string(n.NFe.Ide.nNF) + "->" +
                                         std::to_string(n.cStat()) + "-" + n.Msg() + "\r\n");
  }
  EXPECT_EQ(nfe.WebServices->Retorno.ChaveNFe, n.NumID());
}

// Recibo asks once per Executar and hands the answer back, unlike Retorno, which waits, repeats
// and updates the documents. With one unfinished answer set, the first call gives 105 and false
// and the second 104 and the protocol. The caller decides when to ask again, and the loaded
// document keeps status 0.
TEST_F(Autorizacao, AReceiptQueryOfItsOwn) {
  NotaFiscal& n = NFe55();
  n.Assinar();
  TNFeRecepcao& envio = nfe.WebServices->Enviar;
  envio.Lote = "5";
  envio.Sincrono = false;
  sim->SetEmProcessamento(1);
  ASSERT_TRUE(envio.Executar()) << envio.Msg();
  ASSERT_FALSE(envio.Recibo.empty());
  std::vector<TStatusOrviNFe> estados;
  // Connected after the batch was sent, so its status changes are not in the list. Each Executar
  // contributes a pair, stNFeRecibo and then stIdle, also the first one, which returns false.
  nfe.OnStatusChange = [&] { estados.push_back(nfe.Status()); };
  TNFeRecibo& r = nfe.WebServices->Recibo;
  r.Recibo = envio.Recibo;
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(r.cStat, 105);
  ASSERT_TRUE(r.Executar()) << r.Msg();
  EXPECT_EQ(r.cStat, 104);
  ASSERT_EQ(r.NFeRetorno().ProtDFe.Count(), 1);
  EXPECT_EQ(r.NFeRetorno().ProtDFe[0].cStat, 100);
  // No waits, and the document is left as it was.
  EXPECT_TRUE(pausas.empty());
  EXPECT_EQ(n.cStat(), 0);
  EXPECT_EQ(estados, (std::vector<TStatusOrviNFe>{stNFeRecibo, stIdle, stNFeRecibo, stIdle}));
  EXPECT_EQ(sim->Pedidos("consReciNFe"), 2);
}

TEST_F(Autorizacao, LimitsAndAServiceThatIsDown) {
  // One document above the limit of 50. All 51 have the same number, which does not matter because
  // the count is checked before anything is signed or sent; the empty digest and the empty request
  // list confirm that order.
  for (int i = 0; i < 51; ++i) NFe55();
  try {
    nfe.Enviar("1");
    FAIL() << "51 documents accepted";
  } catch (const dfe::EOrviDFeException& e) {
    EXPECT_STREQ(e.what(), "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
  }
  EXPECT_TRUE(nfe.NotasFiscais[0].NFe.signature.DigestValue.empty());  // nothing was signed
  EXPECT_TRUE(sim->Requisicoes().empty());

  nfe.NotasFiscais.Clear();
  EXPECT_THROW(nfe.Enviar("1"), dfe::EOrviDFeException);  // an empty batch
  NotaFiscal& n = NFe55();
  // From here the simulator behaves as a service that is down. The send must fail without leaving
  // a trace: no status on the document, no file under its name, and the component idle again.
  sim->SetFora(true);
  EXPECT_THROW(nfe.Enviar("2", false, true), dfe::EOrviDFeException);
  EXPECT_EQ(n.cStat(), 0);
  EXPECT_FALSE(n.Confirmada());
  EXPECT_FALSE(std::filesystem::exists(n.CalcularNomeArquivoCompleto()));
  EXPECT_EQ(nfe.Status(), stIdle);
}

// Goes through three states of the simulator with one component: down, slow and normal again. The
// last step matters as much as the others, since it shows that the same StatusServico object still
// works after an earlier failure.
TEST_F(Autorizacao, TheSimulatorDownOrSlow) {
  TNFeStatusServico& s = nfe.WebServices->StatusServico;
  sim->SetFora(true);
  try {
    s.Executar();
    ADD_FAILURE() << "answer from a service that is down";
  } catch (const dfe::EOrviDFeException& e) {
    // rfind with position 0 only tests whether the text starts with the prefix, and 0u is the
    // match. The message may go on with details of the connection, which the test leaves open.
    EXPECT_EQ(std::string(e.what()).rfind("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n", 0), 0u)
        << e.what();
  }
  sim->SetFora(false);
  sim->SetLento(true);
  NotaFiscal& n = NFCe();
  try {
    // The handler names the time-out class and not its general one, because callers need to tell a
    // time-out from a refusal: after a time-out the authority may or may not have received the
    // document. An exception of another class would leave the test body and fail it.
    nfe.Enviar("3");
    ADD_FAILURE() << "answer from a slow service";
  } catch (const dfe::EOrviDFeExceptionTimeOut& e) {
    EXPECT_STREQ(e.what(), "Connection Time Out");
  }
  EXPECT_FALSE(n.Confirmada());
  EXPECT_TRUE(n.NFe.procNFe.nProt.empty());
  EXPECT_FALSE(std::filesystem::exists(n.CalcularNomeArquivoCompleto()));
  EXPECT_EQ(nfe.Status(), stIdle);
  // A status answer carries its observation in Msg.
  sim->SetLento(false);
  ASSERT_TRUE(s.Executar());
  EXPECT_EQ(s.Msg(), s.xMotivo + "\r\n" + s.xObs);
}

TEST_F(Autorizacao, ATamperedDocumentIsRejected) {
  NotaFiscal& n = NFe55();
  n.Assinar();
  std::string adulterado = n.XMLAssinado();
  const std::size_t p = adulterado.find("<natOp>");
  ASSERT_NE(p, std::string::npos);
  // The 7 is the length of "<natOp>", so the letter goes in as the first character of the
  // element's text. The document stays well formed and passes Validar, but the digest in its
  // signature no longer matches its content.
  adulterado.insert(p + 7, "X");
  n.SetXMLOriginal(adulterado);
  dfe::TWebServicesConf& ws = nfe.Configuracoes().WebServices();
  ws.AguardarConsultaRet = 0;
  nfe.NotasFiscais.Validar();
  try {
    // Goes through WebServices->Envia and not nfe.Enviar, so that the altered text is sent with
    // the signature it has. The message checked below is the authority's rejection, which shows
    // that the simulator really recomputes the digest.
    nfe.WebServices->Envia("3", true);
    ADD_FAILURE() << "tampered document accepted";
  } catch (const dfe::EOrviDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("Assinatura difere do calculado"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(sim->Autorizada(n.NumID()));
}

// Returns the 40 hex digits in upper case, as the QR code carries them; sha1sum prints them in
// lower case followed by the file name, hence the cut and the conversion. If the command fails the
// result is empty, which a caller should check before comparing.
std::string Sha1PorFora(const std::string& texto) {
  // sha1sum (coreutils) computes the expected digest.
  platform::sys::TempFolder t("sha1");
  // The stream is a temporary and is closed at the end of this statement, so the file is complete
  // before sha1sum opens it.
  std::ofstream(t.File("in"), std::ios::binary) << texto;
  const std::string cmd = "sha1sum '" + t.File("in") + "' > '" + t.File("out") + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  std::string h = Ler(t.File("out")).substr(0, 40);
  for (char& c : h) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return h;
}

TEST_F(Autorizacao, QRCodeVersionsAndTheConsultAddress) {
  NotaFiscal& n = NFCe();
  n.Assinar();
  const std::string chave = n.NumID();
  const std::string qr = n.NFe.infNFeSupl.qrCode;
  // The hash covers the fields joined by "|", with the CSC appended straight after its id and no
  // separator: key|2|2|1 followed by CSCTESTE0123456789. In the address the CSC itself never
  // appears; its place is taken by the hash.
  const std::string esperado = Sha1PorFora(chave + "|2|2|1CSCTESTE0123456789");
  ASSERT_FALSE(esperado.empty());
  EXPECT_EQ(qr, sim->URL() + "/nfce/qrcode?p=" + chave + "|2|2|1|" + esperado);
  EXPECT_EQ(n.NFe.infNFeSupl.urlChave, sim->URL() + "/nfce/consulta");
  // The signed document with its QR code is what the schema asks for, and is saved by its key.
  EXPECT_NE(n.XMLAssinado().find("<infNFeSupl><qrCode>"), std::string::npos);
  EXPECT_NO_THROW(n.Validar());
  ASSERT_TRUE(n.GravarXML());
  EXPECT_EQ(platform::sys::ExtractFileName(n.NomeArq), chave + "-nfe.xml");

  // Version 1: token of six digits, digVal hex in lower case for SP, upper for RJ.
  nfe.Configuracoes().Geral().VersaoQRCode = veqr100;
  // The document overload works on fields already filled in, the signature's digest among them, so
  // it needs the Assinar above. No cDest is expected because this sample names no consumer, and
  // the id "1" is padded to "000001".
  std::string v1 = nfe.GetURLQRCode(n.NFe);
  EXPECT_NE(v1.find("?chNFe=" + chave + "&nVersao=100&tpAmb=2&dhEmi="), std::string::npos) << v1;
  EXPECT_NE(v1.find("&cIdToken=000001&cHashQRCode="), std::string::npos);
  EXPECT_EQ(v1.find("&cDest="), std::string::npos);
  std::string hex;
  // digVal is the hex form of the characters of the Base64 digest, not of the bytes they encode:
  // the letter "k" becomes 6b. Case makes a difference only for the hex letters, so "A" gives 41
  // in every state while "k" gives 6b or 6B.
  for (unsigned char c : n.NFe.signature.DigestValue) {
    char b[4];
    std::snprintf(b, sizeof b, "%02x", c);
    hex += b;
  }
  EXPECT_NE(v1.find("&digVal=" + hex + "&"), std::string::npos);
  // A copy is changed and not the document, because the original is still compared with the other
  // forms further down. Only the state code differs, so any difference in the address comes from
  // it.
  TNFe rj = n.NFe;
  rj.Ide.cUF = 33;
  std::string v1rj = nfe.GetURLQRCode(rj);
  std::string hexMaiusc = hex;
  for (char& c : hexMaiusc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(v1rj.find("&digVal=" + hexMaiusc + "&"), std::string::npos);
  for (int uf : {41, 50}) {
    TNFe d = n.NFe;
    d.Ide.cUF = uf;
    EXPECT_NE(nfe.GetURLQRCode(d).find("&digVal=" + hex + "&"), std::string::npos) << uf;
  }

  // From the parts of a document: the same texts; version 3 takes the version-2 form with its own digit.
  const TNFe& d = n.NFe;
  // Calls the overload that takes the separate values, for programs that have no document object.
  // It must give the same text as the document overload for the version configured at the moment
  // of the call, which is why VersaoQRCode is changed between the checks.
  auto partes = [&](const std::string& dest) {
    return nfe.GetURLQRCode(d.Ide.cUF, d.Ide.tpAmb, d.infNFe.ID, dest, d.Ide.dEmi, d.Total.ICMSTot.vNF,
                            d.Total.ICMSTot.vICMS, d.signature.DigestValue, d.infNFe.Versao);
  };
  EXPECT_EQ(partes(""), v1);
  EXPECT_NE(partes(" 12345678909 ").find("&tpAmb=2&cDest=12345678909&dhEmi="), std::string::npos);
  nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
  EXPECT_EQ(partes(""), qr);
  nfe.Configuracoes().Geral().VersaoQRCode = veqr300;
  const std::string v3 = partes("");
  EXPECT_EQ(v3.substr(v3.find("?p=") + 3), chave + "|3|2|1|" + Sha1PorFora(chave + "|3|2|1CSCTESTE0123456789")) << v3;
  // Back to version 1, because the next document is signed with this setting and its address is
  // searched for the version 1 parameters.
  nfe.Configuracoes().Geral().VersaoQRCode = veqr100;

  // Layout 3.10 has the QR code but no consult address.
  NotaFiscal& antiga = NFCe();
  antiga.NFe.infNFe.Versao = 3.10;
  // The supplement is emptied before signing, so what is found afterwards was written by Assinar
  // and does not come from the sample document.
  antiga.NFe.infNFeSupl = {};
  antiga.Assinar();
  EXPECT_NE(antiga.NFe.infNFeSupl.qrCode.find("&cIdToken=000001&cHashQRCode="), std::string::npos);
  EXPECT_TRUE(antiga.NFe.infNFeSupl.urlChave.empty());
  EXPECT_EQ(antiga.XMLAssinado().find("<urlChave>"), std::string::npos);

  // No CSC, no QR code: nothing is made up in its place.
  nfe.Configuracoes().Geral().SetCSC("");
  EXPECT_THROW(nfe.GetURLQRCode(n.NFe), EOrviNFeException);
  // The version asked for is fitted to the layout: no version with layout 4.00 becomes version 1,
  // and version 3 with layout 3.10 becomes none.
  EXPECT_EQ(nfe.AjustarVersaoQRCode(veqr000, ve400), veqr100);
  EXPECT_EQ(nfe.AjustarVersaoQRCode(veqr300, ve310), veqr000);
}

TEST_F(Autorizacao, ACertificateOfAnotherCompanyDoesNotSign) {
  const TestPki& pki = TestPki::shared();
  nfe.Configuracoes().Certificados().SetArquivoPFX(pki.other.p12.string());
  NotaFiscal& n = NFe55();
  // A handler that changes nothing is connected, and the check of the certificate's company still
  // stops the signature. The empty digest afterwards shows that the refusal comes before the
  // document is touched.
  nfe.OnAntesDeAssinar() = [](std::string&, std::string&, std::string&, std::string&, std::string&, std::string&) {};
  EXPECT_THROW(n.Assinar(), EOrviNFeException);
  EXPECT_TRUE(n.NFe.signature.DigestValue.empty());
  nfe.VerificarCNPJCertificadoAoAssinar = false;  // the explicit opt-out
  EXPECT_NO_THROW(n.Assinar());
}

TEST_F(Autorizacao, LoadingTwoConcatenatedDocuments) {
  NotaFiscal& a = NFe55();
  a.Assinar();
  NotaFiscal& b = NFe55();
  b.NFe.Ide.nNF = 2;
  b.Assinar();
  // Two complete documents in one text, without a common root element, so the loader has to split
  // it itself. They come out in the order of the text, and the failed load that follows must
  // neither add an entry nor remove the two already there.
  const std::string dois = a.XMLAssinado() + "\n" + b.XMLAssinado();
  TOrviNFe outro;
  ASSERT_TRUE(outro.NotasFiscais.LoadFromString(dois));
  ASSERT_EQ(outro.NotasFiscais.Count(), 2);
  EXPECT_EQ(outro.NotasFiscais[0].NumID(), a.NumID());
  EXPECT_EQ(outro.NotasFiscais[1].NumID(), b.NumID());
  // A piece that does not read stays out of the list.
  EXPECT_ANY_THROW(outro.NotasFiscais.LoadFromString("<NFe><infNFe versao=\"x\"></infNFe></NFe>"));
  EXPECT_EQ(outro.NotasFiscais.Count(), 2);
}

TEST_F(Autorizacao, TextFormOfTheList) {
  // An empty list is reported by the return value, and no empty file is left behind. A folder that
  // does not exist is treated differently further down: that is an exception.
  EXPECT_FALSE(nfe.NotasFiscais.GravarTXT(dir.File("vazia.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("vazia.txt")));
  NotaFiscal& a = NFe55();
  NFe55().NFe.Ide.nNF = 2;
  ASSERT_TRUE(nfe.NotasFiscais.GravarTXT(dir.File("lista.txt")));
  EXPECT_EQ(Ler(dir.File("lista.txt")), "NOTA FISCAL|2\r\n");
  ASSERT_TRUE(nfe.NotasFiscais.GravarTXT());  // NFe.TXT in PathSalvar
  EXPECT_EQ(Ler(dir.Path() + "docs/NFe.TXT"), "NOTA FISCAL|2\r\n");
  EXPECT_THROW(nfe.NotasFiscais.GravarTXT(dir.Path() + "nao/existe/lista.txt"), EOrviNFeException);
  // One document: named as its XML, written as ".txt".
  a.GerarXML();
  ASSERT_TRUE(a.GravarTXT({}, dir.Path() + "txt"));
  // NomeArq keeps the XML name even though the file written is the .txt, so a later save of the
  // XML still has its proper name.
  EXPECT_EQ(a.NomeArq, dir.Path() + "txt/" + a.NumID() + "-nfe.xml");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "txt/" + a.NumID() + "-nfe.txt"));

  // The list's XML: a folder keeps each document's own name, a file name is used for every one.
  NotaFiscal& b = nfe.NotasFiscais[1];
  b.GerarXML();
  ASSERT_TRUE(nfe.NotasFiscais.GravarXML(dir.Path() + "lista/"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "lista/" + a.NumID() + "-nfe.xml"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "lista/" + b.NumID() + "-nfe.xml"));
  // With a file name both documents are written to the same path one after the other, so the last
  // one stays. That is why the content is compared with that of b and not of a.
  ASSERT_TRUE(nfe.NotasFiscais.GravarXML(dir.Path() + "uma.xml"));
  EXPECT_EQ(Ler(dir.Path() + "uma.xml"), Ler(dir.Path() + "lista/" + b.NumID() + "-nfe.xml"));
}

TEST_F(Autorizacao, VoidingIsSavedAsProcInutNFe) {
  nfe.Configuracoes().Arquivos().PathInu = dir.Path() + "inu";
  // The number differs from the good one below only in its last check digit, 80 for 81, and is
  // refused. The next line has a valid number but a reason of 15 characters that has only 12
  // without the blanks around it, so padding does not make up the length.
  EXPECT_THROW(nfe.Inutilizar("11.222.333/0001-80", "Numeracao pulada por falha", 2024, 1, 10, 20), EOrviNFeException);
  EXPECT_THROW(nfe.Inutilizar("11.222.333/0001-81", "  curta demais ", 2024, 1, 10, 20), dfe::EOrviDFeException);
  ASSERT_TRUE(nfe.Inutilizar("11.222.333/0001-81", "Numeracao pulada por falha", 2024, 1, 10, 20));
  TNFeInutilizacao& i = nfe.WebServices->Inutilizacao;
  EXPECT_EQ(i.cStat, 102);
  // Reads as ID, state 35, year 24 (from 2024), the CNPJ without punctuation, model 55, series
  // 001, then 000000010 and 000000020 as first and last number. The saved file is named by the
  // same digits without the "ID" in front.
  EXPECT_EQ(i.ID, "ID35241122233300018155001000000010000000020");
  EXPECT_EQ(platform::sys::ExtractFileName(i.NomeArquivo), "35241122233300018155001000000010000000020-procInutNFe.xml");
  const std::string salvo = Ler(i.NomeArquivo);
  EXPECT_NE(salvo.find("<ProcInutNFe versao=\"4.00\""), std::string::npos);
  EXPECT_NE(salvo.find("<nProt>" + i.Protocolo + "</nProt>"), std::string::npos);
  // The same range again: the simulator refuses it.
  EXPECT_THROW(nfe.Inutilizar("11222333000181", "Numeracao pulada por falha", 2024, 1, 10, 20), dfe::EOrviDFeException);
  // The variable i refers to the service object, so it now shows the refused call and no longer
  // the 102 of the first one. The status is filled in although the call threw.
  EXPECT_EQ(i.cStat, 256);
}

// Several events go in one batch, and each has its own result beside it, found by position.
// Letters for one key are told apart by nSeqEvento, so the loop must give each a different
// sequence.
TEST_F(Autorizacao, CancellationAndTwoCorrectionLettersOfOneKey) {
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  nfe.Configuracoes().Arquivos().SalvarEvento = true;
  nfe.Configuracoes().Arquivos().PathEvento = dir.Path() + "eventos";

  for (int seq = 1; seq <= 2; ++seq) {
    TInfEvento& cce = nfe.EventoNFe.Evento.New().InfEvento;
    cce.chNFe = n.NumID();
    cce.setcOrgao(35);
    cce.dhEvento = testing::agoraNoEstado(35);
    cce.tpEvento = dfe::teCCe;
    cce.nSeqEvento = seq;
    cce.versaoEvento = "1.00";
    cce.detEvento.xCorrecao = "Correcao numero " + std::to_string(seq) + " do endereco de entrega";
    cce.detEvento.setxCondUso(
        "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
        "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
        "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
        "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
        "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");
  }
  ASSERT_TRUE(nfe.EnviarEvento(5)) << nfe.WebServices->EnvEvento.Msg();
  ASSERT_EQ(nfe.EventoNFe.Evento.Count(), 2);
  const TRetInfEvento& r1 = nfe.EventoNFe.Evento[0].RetInfEvento;
  const TRetInfEvento& r2 = nfe.EventoNFe.Evento[1].RetInfEvento;
  EXPECT_EQ(r1.cStat, 135);
  EXPECT_EQ(r2.cStat, 135);
  EXPECT_NE(r1.nProt, r2.nProt);  // each letter its own protocol
  EXPECT_NE(r2.XML.find("<nSeqEvento>2</nSeqEvento>"), std::string::npos);

  // The list is what EnviarEvento sends, so the letters must leave it or they would go out again
  // with the cancellation. The references r1 and r2 point into the entries removed here and cannot
  // be used from this line on.
  nfe.EventoNFe.Evento.Clear();
  TInfEvento& canc = nfe.EventoNFe.Evento.New().InfEvento;
  canc.chNFe = n.NumID();
  canc.setcOrgao(35);
  canc.dhEvento = testing::agoraNoEstado(35);
  canc.tpEvento = dfe::teCancelamento;
  canc.versaoEvento = "1.00";
  canc.detEvento.xJust = "Cancelamento por erro de digitacao";
  ASSERT_TRUE(nfe.EnviarEvento(6)) << nfe.WebServices->EnvEvento.Msg();
  const TRetInfEvento& rc = nfe.EventoNFe.Evento[0].RetInfEvento;
  EXPECT_EQ(rc.cStat, 135);
  EXPECT_EQ(nfe.EventoNFe.Evento[0].InfEvento.detEvento.nProt, n.NFe.procNFe.nProt);  // taken from the document
  EXPECT_EQ(platform::sys::ExtractFileName(rc.NomeArquivo),
            platform::util::OnlyNumbers(nfe.EventoNFe.Evento[0].InfEvento.id) + "-procEventoNFe.xml");
  EXPECT_NE(Ler(rc.NomeArquivo).find("<procEventoNFe"), std::string::npos);
  EXPECT_TRUE(sim->Cancelada(n.NumID()));
}

// Gives the text between the first <tag> and the next </tag>, or an empty string if either is
// missing; an opening tag with attributes is not found. The 2 stands for the angle brackets: in
// "<a>xy</a>" i is 0 and j is 5, so the cut starts at 3 and takes 5 - 0 - 1 - 2 = 2 characters.
std::string EntreTags(const std::string& s, const std::string& tag) {
  const std::size_t i = s.find("<" + tag + ">");
  if (i == std::string::npos) return {};
  const std::size_t j = s.find("</" + tag + ">", i);
  return j == std::string::npos ? std::string() : s.substr(i + tag.size() + 2, j - i - tag.size() - 2);
}

// Runs xmlsec1 (a tool of its own) on an XML text; its exit status, -1 when it is not installed.
int Xmlsec(const std::string& argumentos, const std::string& xml, const std::string& pasta, std::string* saida = nullptr) {
  // Looks for the tool before using it, so that a missing program gives -1 and can be skipped,
  // while a failed signature or verification gives a positive exit status and counts as an error.
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return -1;
  const std::string entrada = pasta + "/xmlsec-entrada.xml", resultado = pasta + "/xmlsec-saida.xml";
  std::ofstream(entrada, std::ios::binary) << xml;
  // --id-attr tells xmlsec1 that the Id of infNFe is an identifier; without a DTD it could not
  // otherwise resolve the "#..." of the signature's Reference. std::system returns a wait status
  // and not the exit code, so WEXITSTATUS takes the code out of it.
  const int rc = std::system(("xmlsec1 " + argumentos + " --id-attr:Id infNFe --output '" + resultado + "' '" + entrada +
                              "' >/dev/null 2>&1").c_str());
  if (saida) *saida = Ler(resultado);
  return WEXITSTATUS(rc);
}

// A document signed by another program (xmlsec1 with the company's key) and
// carrying zero optional totals this writer leaves out: read and not changed,
// it keeps its bytes through GerarXML, saving and sending; changed, it is
// written without the signature that no longer holds, and says so.
TEST_F(Autorizacao, ADocumentSignedElsewhereKeepsItsBytes) {
  const TestPki& pki = TestPki::shared();
  NotaFiscal& n = NFe55();
  n.NFe.Ide.nNF = 4321;
  std::string x = n.GerarXML();
  // Takes off the declaration, which is added again in front of the text given to the tool. All
  // changes to the text have to come before the signature, which covers every byte of infNFe.
  x.erase(0, x.find("?>") + 2);
  // The 29 is the length of the element searched for, 12 + 4 + 13 characters, so it is replaced by
  // itself plus the new zero totals. In the same way the 6 below is the length of "</vNF>".
  x.replace(x.find("<vICMSDeson>0.00</vICMSDeson>"), 29,
            "<vICMSDeson>0.00</vICMSDeson><vFCPUFDest>0.00</vFCPUFDest><vICMSUFDest>0.00</vICMSUFDest>"
            "<vICMSUFRemet>0.00</vICMSUFRemet>");
  x.replace(x.find("</vNF>"), 6, "</vNF><vTotTrib>0.00</vTotTrib>");
  // This is a template: DigestValue, SignatureValue and X509Data are left empty for xmlsec1 to
  // fill in. It goes before the last </NFe>, so it becomes the final child of the document, beside
  // infNFe and outside the part it signs.
  x.insert(x.rfind("</NFe>"),
           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
           "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
           "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#" + n.NFe.infNFe.ID +
           "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
           "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
           "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference></SignedInfo><SignatureValue/>"
           "<KeyInfo><X509Data/></KeyInfo></Signature>");
  std::string externo;
  // The key file is followed by the certificate after a comma, so the tool has the certificate to
  // write into X509Data. The verification below starts from the CA and needs it there.
  const int assinou = Xmlsec("--sign --privkey-pem '" + pki.company.key.string() + "," + pki.company.cert.string() + "'",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + x, dir.Path(), &externo);
  if (assinou < 0) GTEST_SKIP() << "xmlsec1 command-line tool not installed";
  ASSERT_EQ(assinou, 0);
  const std::string verificar = "--verify --trusted-pem '" + pki.caCert.string() + "'";
  ASSERT_EQ(Xmlsec(verificar, externo, dir.Path()), 0);
  // The document element as its signer wrote it (the tool ends its file with a line break).
  const std::string corpo = externo.substr(externo.find("<NFe"), externo.rfind("</NFe>") + 6 - externo.find("<NFe"));

  // Builds a second component that has only seen the text, never the objects that produced it. The
  // written return type matters: without the reference the lambda would return a copy, and changes
  // or sends would not meet in the same document.
  auto ler = [&](TOrviNFe& c) -> NotaFiscal& {
    c.Configuracoes().Assign(nfe.Configuracoes());
    c.Configuracoes().ArquivoChaveCrypt = dir.File("chave.key");
    c.SSL().SetArquivoCA(pki.caCert.string());
    c.CarregarIniServicos(false);
    EXPECT_TRUE(c.NotasFiscais.LoadFromString(externo));
    return c.NotasFiscais[0];
  };
  {
    TOrviNFe outro;
    NotaFiscal& lido = ler(outro);
    const std::string gerado = lido.GerarXML();
    EXPECT_EQ(gerado.substr(gerado.find("<NFe")), corpo);
    EXPECT_EQ(Xmlsec(verificar, gerado, dir.Path()), 0);
    ASSERT_TRUE(lido.GravarXML("externo-nfe.xml", dir.Path() + "salvos"));
    const std::string salvo = Ler(dir.Path() + "salvos/externo-nfe.xml");
    EXPECT_EQ(salvo.substr(salvo.find("<NFe")), corpo);
    EXPECT_EQ(Xmlsec(verificar, salvo, dir.Path()), 0);
    // Sent as it was signed: the authorised digest is the other program's.
    ASSERT_TRUE(outro.Enviar("1", false, true)) << outro.WebServices->Enviar.Msg();
    EXPECT_EQ(lido.cStat(), 100);
    // The digest in the protocol is the one the authority recorded. Being equal to the outside
    // program's, it shows that the component did not sign again on the way; the signature value
    // found in the last request says the same.
    EXPECT_EQ(lido.NFe.procNFe.digVal, EntreTags(corpo, "DigestValue"));
    EXPECT_NE(sim->Requisicoes().back().body.find(EntreTags(corpo, "SignatureValue")), std::string::npos);
  }
  {
    TOrviNFe outro;
    NotaFiscal& mudado = ler(outro);
    // One field of the loaded model is changed, which is enough for the old signature to be false.
    // GerarXML then writes the new content without any Signature element and leaves a warning in
    // Alertas.
    mudado.NFe.InfAdic.infCpl = "ALTERADO DEPOIS DE ASSINADO";
    const std::string gerado = mudado.GerarXML();
    EXPECT_EQ(gerado.find("<Signature"), std::string::npos);
    EXPECT_NE(mudado.Alertas().find("Conteúdo alterado após a leitura"), std::string::npos) << mudado.Alertas();
    EXPECT_NE(gerado.find("ALTERADO DEPOIS DE ASSINADO"), std::string::npos);
  }
}

TEST_F(Autorizacao, ProtocolQueryUpdatesTheLoadedDocument) {
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  EXPECT_THROW(nfe.Consultar(), dfe::EOrviDFeException);  // nothing loaded, no key: refused before any request
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  const std::string chave = n.NumID(), nProt = n.NFe.procNFe.nProt;
  EXPECT_THROW(nfe.WebServices->Consulta.SetNFeChave("123"), EOrviNFeException);

  // A fresh component loads the saved document and queries it.
  TOrviNFe outro;
  outro.Configuracoes().Assign(nfe.Configuracoes());
  outro.Configuracoes().ArquivoChaveCrypt = dir.File("chave.key");
  outro.SSL().SetArquivoCA(TestPki::shared().caCert.string());
  outro.CarregarIniServicos(false);
  ASSERT_TRUE(outro.NotasFiscais.LoadFromFile(n.CalcularNomeArquivoCompleto()));
  // The saved file already carries status 100, so it is set to 0 here; only then does the 100
  // checked below prove that the query wrote it.
  outro.NotasFiscais[0].NFe.procNFe.cStat = 0;
  ASSERT_TRUE(outro.Consultar());
  TNFeConsulta& consulta = outro.WebServices->Consulta;
  EXPECT_EQ(consulta.cStat, 100);
  EXPECT_EQ(consulta.Protocolo, nProt);
  EXPECT_EQ(outro.NotasFiscais[0].cStat(), 100);
  // The answer's protocol is kept on the service too; no events yet.
  EXPECT_EQ(consulta.protNFe.nProt, nProt);
  EXPECT_EQ(consulta.protNFe.chNFe, chave);
  EXPECT_EQ(consulta.protNFe.cStat, 100);
  EXPECT_EQ(consulta.procEventoNFe.Count(), 0);
  EXPECT_EQ(consulta.retCancNFe.cStat, 0);

  // After a cancellation the query records 101 but keeps the authorised XML.
  TInfEvento& canc = nfe.EventoNFe.Evento.New().InfEvento;
  canc.chNFe = chave;
  canc.setcOrgao(35);
  canc.dhEvento = testing::agoraNoEstado(35);
  canc.tpEvento = dfe::teCancelamento;
  canc.versaoEvento = "1.00";
  canc.detEvento.xJust = "Cancelamento por erro de digitacao";
  ASSERT_TRUE(nfe.EnviarEvento(2));
  outro.Consultar();
  EXPECT_EQ(consulta.cStat, 101);
  // The status in the list follows the latest answer, while the stored XML keeps the protocol of
  // the authorisation. A query made after a cancellation must therefore not rewrite the document's
  // text.
  EXPECT_EQ(outro.NotasFiscais[0].cStat(), 101);
  EXPECT_NE(outro.NotasFiscais[0].XMLOriginal().find("<nProt>" + nProt + "</nProt>"), std::string::npos);
  // The cancellation event comes with the answer, and its protocol is the query's.
  for (int vez = 0; vez < 2; ++vez) {  // a second query replaces the events, never doubles them
    if (vez == 1) outro.Consultar();
    ASSERT_EQ(consulta.procEventoNFe.Count(), 1) << vez;
    const TRetEventoNFe& ev = consulta.procEventoNFe[0].RetEventoNFe;
    EXPECT_EQ(ev.InfEvento.tpEvento, dfe::teCancelamento);
    ASSERT_EQ(ev.retEvento.Count(), 1);
    EXPECT_EQ(consulta.Protocolo, ev.retEvento[0].RetInfEvento.nProt);
    EXPECT_NE(consulta.Protocolo, nProt);
    EXPECT_EQ(consulta.protNFe.nProt, nProt);
  }
  // With a key the list is emptied first.
  ASSERT_TRUE(outro.Consultar(chave));
  EXPECT_EQ(outro.NotasFiscais.Count(), 0);
}

// The same failure as in the simulator test above, but for an NF-e and with a time limit set
// through the configuration. A time-out says nothing about the outcome, so the document must not
// be marked as authorised or refused.
TEST_F(Autorizacao, ASlowServiceTimesOutAndNothingIsMarked) {
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().SetTimeOut(300);
  sim->SetLento(true);
  try {
    nfe.Enviar("1", false, true);
    FAIL() << "no time-out";
  } catch (const dfe::EOrviDFeExceptionTimeOut& e) {
    EXPECT_STREQ(e.what(), "Connection Time Out");
  }
  EXPECT_EQ(n.cStat(), 0);
  EXPECT_FALSE(std::filesystem::exists(n.CalcularNomeArquivoCompleto()));
  EXPECT_EQ(nfe.Status(), stIdle);
}

// The batch message of given documents, as the authorisation service writes it.
class LoteDeTeste : public TNFeRecepcao {
 public:
  using TNFeRecepcao::TNFeRecepcao;
  // Gives access to the message without sending it, through the protected members of TNFeRecepcao.
  // No request is made to settle the service version, so it is set by hand first; the message is
  // then read from FPDadosMsg, where DefinirDadosMsg leaves it.
  std::string Montar() {
    FPVersaoServico = "4.00";
    DefinirDadosMsg();
    return FPDadosMsg;
  }
};

TEST_F(Autorizacao, BatchMessagesUpTo500KBytes) {
  const std::string moldura =
      "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote><indSinc>0</indSinc>"
      "</enviNFe>";
  const std::string inicio = "<NFe><Signature/>", fim = "</NFe>";
  // Fills the document so that the finished message has exactly the length asked for: the filler
  // is the total less the frame, the start and the end. The frame in moldura must equal what the
  // component writes around the document, or every size here shifts.
  auto comTamanho = [&](std::size_t total) {
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = nfe.NotasFiscais.Add();
    n.SetXMLOriginal(inicio + std::string(total - moldura.size() - inicio.size() - fim.size(), 'x') + fim);
    LoteDeTeste lote(nfe);
    lote.Lote = "1";
    return lote.Montar();
  };
  // The limit is 500 x 1024 = 512000 characters and is itself allowed. One more is refused, and
  // the message still says 500 because 512001 / 1024 is rounded down.
  EXPECT_EQ(comTamanho(512000).size(), 512000u);
  try {
    comTamanho(512001);
    FAIL() << "512001 characters accepted";
  } catch (const EOrviNFeException& e) {
    EXPECT_STREQ(e.what(), "Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes");
  }
}

TEST_F(Autorizacao, ACompressedBatchCarriesTheUtf8BytesItDeclares) {
  // Accents would otherwise be removed before the document is written, and there would be no
  // multi-byte character left to test.
  nfe.Configuracoes().Geral().RetirarAcentos = false;
  NotaFiscal& n = NFe55();
  n.NFe.Ide.natOp = "DEVOLUÇÃO DE MERCADORIA";
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("12", false, false, true)) << nfe.WebServices->Retorno.Msg();
  EXPECT_EQ(n.cStat(), 100);  // the simulator checked the signature over the unpacked bytes
  std::string corpo;
  for (const auto& r : sim->Requisicoes())
    if (r.body.find("nfeDadosMsgZip") != std::string::npos) corpo = r.body;
  ASSERT_FALSE(corpo.empty());
  // Starts at the opening tag and goes to its ">", since the tag may carry attributes. What
  // follows up to the next "</" is the Base64 text, which is decoded and then unpacked.
  const std::size_t a = corpo.find('>', corpo.find("<nfeDadosMsgZip")) + 1;
  const std::string lote =
      dfe::DescompactarGzip(platform::cert::base64Decode(corpo.substr(a, corpo.find("</", a) - a)), 1u << 20);
  EXPECT_EQ(lote.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe ", 0), 0u) << lote.substr(0, 80);
  // The bytes are spelled out so the check does not depend on the encoding of this source: C3 87
  // and C3 83 are the two accented capitals in UTF-8. The letter after \x83 is no hex digit, so it
  // ends the escape.
  EXPECT_NE(lote.find("<natOp>DEVOLU\xC3\x87\xC3\x83O DE MERCADORIA</natOp>"), std::string::npos);
}

TEST_F(Autorizacao, FormsLoadIntoAFreshDocumentOrNone) {
  NotaFiscal& n = NFe55();
  n.GerarXML();
  const std::string json = nfe.NotasFiscais.GerarJSON();
  ASSERT_FALSE(json.empty());
  TOrviNFe outro;
  ASSERT_TRUE(outro.NotasFiscais.LoadFromJSON(json));
  ASSERT_EQ(outro.NotasFiscais.Count(), 1);
  EXPECT_FALSE(outro.NotasFiscais[0].XMLOriginal().empty());
  // A text that does not read leaves no half-read document to sign and send.
  EXPECT_ANY_THROW(outro.NotasFiscais.LoadFromJSON("{\"NFe\": 5}"));
  EXPECT_ANY_THROW(outro.NotasFiscais.LoadFromIni("nao existe.ini"));
  EXPECT_EQ(outro.NotasFiscais.Count(), 1);
  const std::string ini = nfe.NotasFiscais.GerarIni();
  ASSERT_TRUE(outro.NotasFiscais.LoadFromIni(ini));
  EXPECT_EQ(outro.NotasFiscais.Count(), 2);
}

TEST_F(Autorizacao, CSCAdministration) {
  nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
  ASSERT_TRUE(nfe.AdministrarCSC("11222333", ioConsultaCSC, 0, ""));
  TRetAdmCSCNFCe& r = nfe.WebServices->AdministrarCSCNFCe.retAdmCSCNFCe();
  EXPECT_EQ(r.cStat, 150);
  ASSERT_EQ(r.dadosCsc.Count(), 1);
  EXPECT_EQ(r.dadosCsc[0].idCsc, 1);
  // This service still sends the nfeCabecMsg header in its envelope. The distribution service
  // tested next must have no Header at all.
  EXPECT_NE(nfe.WebServices->AdministrarCSCNFCe.EnvelopeSoap().find("<nfeCabecMsg"), std::string::npos);
}

TEST_F(Autorizacao, DistributionAndTheGenericSender) {
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  nfe.Configuracoes().Arquivos().DownloadDFe.PathDownload = dir.Path() + "down";
  // The issuer is not given its own document; the recipient is, with the document's own values.
  nfe.Configuracoes().Geral().Salvar = true;
  nfe.Configuracoes().Arquivos().SetPathSalvar(dir.Path() + "pedidos");
  // The issuer's query succeeds as a call but finds nothing, status 137; the recipient's further
  // down finds one document, 138. The return value therefore only says that the query was
  // answered.
  ASSERT_TRUE(nfe.DistribuicaoDFe(35, "11222333000181", "0", ""));
  // The saved request is the message, as the other services save theirs.
  std::string pedido;
  for (const auto& f : std::filesystem::directory_iterator(dir.Path() + "pedidos"))
    if (f.path().filename().string().find("-con-dist-dfe.xml") != std::string::npos) pedido = Ler(f.path().string());
  EXPECT_NE(pedido.find("?><distDFeInt "), std::string::npos) << pedido;
  EXPECT_EQ(pedido.find("nfeDadosMsg"), std::string::npos) << pedido;
  TDistribuicaoDFe& d = nfe.WebServices->DistribuicaoDFe;
  EXPECT_EQ(d.retDistDFeInt().cStat, 137);
  // The certificate is changed together with the CNPJ of the query, since the recipient asks with
  // its own. It stays changed for the rest of the test, the generic sender included.
  nfe.Configuracoes().Certificados().SetArquivoPFX(TestPki::shared().other.p12.string());
  ASSERT_TRUE(nfe.DistribuicaoDFe(35, "33000167000101", "0", ""));
  EXPECT_EQ(d.retDistDFeInt().cStat, 138);
  ASSERT_EQ(d.ListaArqs().size(), 1u);
  EXPECT_EQ(platform::sys::ExtractFileName(d.ListaArqs()[0]), n.NumID() + "-resNFe.xml");
  const std::string res = Ler(d.ListaArqs()[0]);
  EXPECT_NE(res.find("<resNFe"), std::string::npos);
  char vNF[32];
  std::snprintf(vNF, sizeof vNF, "<vNF>%.2f</vNF>", n.NFe.Total.ICMSTot.vNF.ToDouble());
  EXPECT_NE(res.find(vNF), std::string::npos) << res;
  EXPECT_NE(res.find("<xNome>" + n.NFe.Emit.xNome + "</xNome>"), std::string::npos) << res;
  EXPECT_EQ(d.EnvelopeSoap().find("Header"), std::string::npos);

  // The generic sender is given everything by the caller: the message, the address and the SOAP
  // action. The version is not set here, yet Versao() reports the 4.00 written in the message.
  TNFeEnvioWebService& e = nfe.WebServices->EnvioWebService;
  e.XMLEnvio = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
               "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
  e.URLEnvio = sim->URL() + "/ws/SP/H/NFeStatusServico4";
  e.SoapActionEnvio = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
  ASSERT_TRUE(e.Executar());
  EXPECT_EQ(e.Versao(), "4.00");
  EXPECT_NE(e.RetWS().find("<cStat>107</cStat>"), std::string::npos);
}

TEST_F(Autorizacao, TaxpayerRegistry) {
  // The registry knows the parties of the documents it holds.
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  TNFeConsultaCadastro& c = nfe.WebServices->ConsultaCadastro;
  c.UF = "SP";
  // The state registration is set first on purpose: giving the CNPJ afterwards empties it, so the
  // query goes out with one identifier and not with two that might disagree.
  c.SetIE("110042490114");
  c.SetCNPJ("11222333000181");
  EXPECT_EQ(c.IE(), "");
  ASSERT_TRUE(c.Executar()) << c.Msg();
  EXPECT_EQ(c.cStat, 111);
  ASSERT_EQ(c.RetConsCad().InfCad.Count(), 1);
  EXPECT_EQ(c.RetConsCad().InfCad[0].CNPJ, "11222333000181");
  EXPECT_EQ(c.RetConsCad().InfCad[0].xNome, n.NFe.Emit.xNome);
}

// Cancelamento does in one call what other tests do by hand: query the document, take the protocol
// from the answer, build the event and send it. It works on the loaded list, so with nothing
// loaded it throws.
TEST_F(Autorizacao, CancelamentoQueriesTheProtocolAndCancels) {
  EXPECT_THROW(nfe.Cancelamento("Cancelamento por erro de digitacao", 1), dfe::EOrviDFeException);  // nothing loaded
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  nfe.Configuracoes().Arquivos().SalvarEvento = true;
  nfe.Configuracoes().Arquivos().PathEvento = dir.Path() + "eventos";
  n.NFe.procNFe.nProt.clear();  // the protocol comes from the query, not from the document
  // Counts are compared with a snapshot and not with fixed numbers, so the test only depends on
  // what Cancelamento adds: exactly one protocol query.
  const int consultas = sim->Pedidos("consSitNFe");

  ASSERT_TRUE(nfe.Cancelamento("Cancelamento por erro de digitacao", 7));
  EXPECT_EQ(sim->Pedidos("consSitNFe"), consultas + 1);
  EXPECT_TRUE(sim->Cancelada(n.NumID()));
  ASSERT_EQ(nfe.EventoNFe.Evento.Count(), 1);
  const TInfEvento& e = nfe.EventoNFe.Evento[0].InfEvento;
  EXPECT_EQ(e.tpEvento, dfe::teCancelamento);
  EXPECT_EQ(e.CNPJ, n.NFe.Emit.CNPJCPF);
  EXPECT_EQ(e.cOrgao(), 35);
  EXPECT_EQ(e.detEvento.nProt, nfe.WebServices->Consulta.Protocolo);
  const TRetInfEvento& r = nfe.EventoNFe.Evento[0].RetInfEvento;
  EXPECT_EQ(r.cStat, 135);
  EXPECT_EQ(platform::sys::ExtractFileName(r.NomeArquivo), platform::util::OnlyNumbers(e.id) + "-procEventoNFe.xml");
  EXPECT_NE(Ler(r.NomeArquivo).find("<procEventoNFe"), std::string::npos);

  // The event request as a stream is the batch just sent.
  std::ostringstream pedido;
  ASSERT_TRUE(nfe.GravarStream(pedido));
  EXPECT_EQ(pedido.str(), nfe.EventoNFe.XmlEnvio);
  EXPECT_NE(pedido.str().find("<tpEvento>110111</tpEvento>"), std::string::npos);

  // A second cancellation is rejected inside a processed batch: that is a failure, not a success.
  try {
    // The batch is accepted and processed, and only the event in it is rejected. Unlike
    // EnviarEvento, which returns false in that case, Cancelamento throws, with the reason of the
    // event as its whole message.
    nfe.Cancelamento("Cancelamento por erro de digitacao", 8);
    ADD_FAILURE() << "a rejected cancellation reported success";
  } catch (const dfe::EOrviDFeException& ex) {
    EXPECT_STREQ(ex.what(), "Rejeição: Duplicidade de Evento");
  }

  // A key the authority never saw: the query's message, and no event sent.
  NotaFiscal& outra = NFe55();
  outra.NFe.Ide.nNF = 4321;
  outra.GerarXML();
  nfe.NotasFiscais.Clear();
  NotaFiscal& desconhecida = NFe55();
  desconhecida.NFe.Ide.nNF = 4321;
  desconhecida.GerarXML();
  // Two cancellation events were already sent above, so their number is noted here. It must be the
  // same after the call: the failed query has to end the operation before an event is built.
  const int eventos = sim->Pedidos("envEvento");
  EXPECT_THROW(nfe.Cancelamento("Cancelamento por erro de digitacao", 9), dfe::EOrviDFeException);
  EXPECT_EQ(sim->Pedidos("envEvento"), eventos);
}

TEST_F(Autorizacao, CancellationOfAnotherProtocolIsRefused) {
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  TInfEvento& canc = nfe.EventoNFe.Evento.New().InfEvento;
  canc.tpEvento = dfe::teCancelamento;
  canc.dhEvento = testing::agoraNoEstado(35);
  // A protocol given by the caller is kept and reaches the authority, while an empty one is filled
  // in from the document, as in the cancellation with two correction letters. The key is left
  // empty here to show that it is filled in.
  canc.detEvento.nProt = "135999999999999";
  canc.detEvento.xJust = "Cancelamento por erro de digitacao";
  // The batch is processed (128) but its event refused: the call reports no success.
  EXPECT_FALSE(nfe.EnviarEvento(3));
  EXPECT_EQ(nfe.WebServices->EnvEvento.cStat, 128);
  EXPECT_EQ(canc.chNFe, n.NumID());  // taken from the loaded document
  EXPECT_EQ(nfe.EventoNFe.Evento[0].RetInfEvento.cStat, 222);
  EXPECT_FALSE(sim->Cancelada(n.NumID()));
}

// The program's letters live in CartaCorrecao and the events sent in EventoNFe.
// EnviarCartaCorrecao replaces the second list with events made from the first, so the
// cancellation left there does not go out, and the letters can be sent again unchanged.
TEST_F(Autorizacao, CorrectionLettersGoAsCCeEvents) {
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  nfe.EventoNFe.Evento.New().InfEvento.tpEvento = dfe::teCancelamento;  // replaced by the letters
  for (int seq = 1; seq <= 2; ++seq) {
    TInfEvento& cce = nfe.CartaCorrecao.CCe.Evento.New().InfEvento;
    cce.chNFe = n.NumID();
    cce.CNPJ = n.NFe.Emit.CNPJCPF;
    cce.dhEvento = testing::agoraNoEstado(35);
    cce.tpEvento = dfe::teNaoMapeado;  // whatever the program left: a letter is a CC-e
    cce.nSeqEvento = seq;
    cce.versaoEvento = "1.00";
    cce.detEvento.xCorrecao = "Correcao numero " + std::to_string(seq) + " do endereco de entrega";
    // The text of the conditions of use is given empty, and both letters are still registered with
    // status 135.
    cce.detEvento.setxCondUso("");
  }
  ASSERT_TRUE(nfe.EnviarCartaCorrecao(11)) << nfe.WebServices->EnvEvento.Msg();
  ASSERT_EQ(nfe.EventoNFe.Evento.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(nfe.EventoNFe.Evento[i].InfEvento.tpEvento, dfe::teCCe);
    EXPECT_EQ(nfe.EventoNFe.Evento[i].RetInfEvento.cStat, 135) << i;
  }
  EXPECT_NE(nfe.EventoNFe.Evento[0].RetInfEvento.nProt, nfe.EventoNFe.Evento[1].RetInfEvento.nProt);
  EXPECT_EQ(nfe.CartaCorrecao.CCe.Evento.Count(), 2);  // the program's letters stay

  // The same sequence again: the authority keeps only one letter per sequence.
  EXPECT_FALSE(nfe.EnviarCartaCorrecao(12));  // processed, and refused: no success
  EXPECT_EQ(nfe.EventoNFe.Evento[0].RetInfEvento.cStat, 573);
}

// Turns the outcome of a call into a text that can be compared in one line. The value for a call
// that does not throw is a text as well, so a check that expected an error fails with a readable
// message.
std::string Erro(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

// Each check of the request has its own text: the batch (a type of another
// document writes no detail, which the batch's schema misses) or a detail.
// Nothing reaches the authority.
TEST_F(Autorizacao, EventChecksNameWhatFailed) {
  NotaFiscal& n = NFe55();
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  struct Caso {
    const char* nome;
    std::function<void(TInfEvento&)> muda;
    std::string inicio;
  };
  const Caso casos[] = {
      {"author CNPJ short", [](TInfEvento& e) { e.CNPJ = "123"; }, "Falha na validação da Mensagem do Evento: "},
      {"type with no detail group", [](TInfEvento& e) { e.tpEvento = dfe::teVistoriaSuframa; },
       "Falha na validação da Mensagem do Evento: "},
      {"reason too short", [](TInfEvento& e) { e.detEvento.xJust = "curta"; }, "Falha na validação dos dados do Evento: "},
  };
  for (const Caso& c : casos) {
    nfe.EventoNFe.Evento.Clear();
    TInfEvento& canc = nfe.EventoNFe.Evento.New().InfEvento;
    canc.chNFe = n.NumID();
    canc.CNPJ = n.NFe.Emit.CNPJCPF;
    canc.tpEvento = dfe::teCancelamento;
    canc.dhEvento = testing::agoraNoEstado(35);
    canc.detEvento.nProt = n.NFe.procNFe.nProt;
    canc.detEvento.xJust = "Cancelamento por erro de digitacao";
    // Every case starts from the same valid cancellation and changes one field, so the error found
    // belongs to that change. The list is cleared at the top of the loop, otherwise the event of
    // the previous case would fail first.
    c.muda(canc);
    const std::string erro = Erro([&] { nfe.EnviarEvento(7); });
    EXPECT_EQ(erro.rfind(c.inicio, 0), 0u) << c.nome << ": " << erro;
    // A start that ends in a blank announces a detail, so the message must be longer than the
    // start alone. That is checked without fixing the wording, which comes from the validator.
    if (c.inicio.back() == ' ') {
      EXPECT_GT(erro.size(), c.inicio.size()) << c.nome;
    }
  }
  EXPECT_FALSE(sim->Cancelada(n.NumID()));
}

TEST_F(Autorizacao, PrintingThroughTheLinkedPrinter) {
  NotaFiscal& n = NFe55();
  EXPECT_EQ(Erro([&] { n.Imprimir(); }), "Componente DANFe não associado.");
  EXPECT_EQ(Erro([&] { n.ImprimirPDF(); }), "Componente DANFe não associado.");
  EXPECT_EQ(Erro([&] { nfe.NotasFiscais.Imprimir(); }), "Componente DANFE não associado.");
  EXPECT_EQ(Erro([&] { nfe.ImprimirEvento(); }), "Componente DANFE não associado.");
  EXPECT_EQ(Erro([&] { nfe.ImprimirInutilizacaoPDF(); }), "Componente DANFE não associado.");
  TOrviNFe nfce;
  nfce.Configuracoes().Geral().SetModeloDF(moNFCe);
  EXPECT_EQ(Erro([&] { nfce.NotasFiscais.Add().Imprimir(); }), "Componente DANFCe não associado.");
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", true, true));  // asked to print with no printer: sent all the same

  testing::DANFEFalso d;
  d.pasta = dir.Path();
  nfe.SetDANFE(&d);
  // The link has two ends, the component's pointer and the printer's, and both must change
  // together. A printer belongs to one component at a time.
  EXPECT_EQ(d.OrviNFeVinculado(), &nfe);
  // Linked elsewhere, the printer leaves this component; new documents take its print type.
  nfce.SetDANFE(&d);
  EXPECT_EQ(nfe.DANFE(), nullptr);
  EXPECT_EQ(nfce.NotasFiscais.Add().NFe.Ide.tpImp, tiPaisagem);
  nfe.SetDANFE(&d);
  EXPECT_EQ(nfce.DANFE(), nullptr);
  // The history of links shows the order of a move: the printer is first released with nullptr and
  // only then given to the new component. Moving from nfe to nfce and back gives the five entries.
  EXPECT_EQ(d.vinculos, (std::vector<TOrviNFe*>{&nfe, nullptr, &nfce, nullptr, &nfe}));

  // Authorised documents are printed in list order.
  nfe.NotasFiscais.Clear();
  NotaFiscal& a = NFe55();
  NotaFiscal& b = NFe55();
  a.NFe.Ide.nNF = 501;
  b.NFe.Ide.nNF = 502;
  // Two documents cannot go synchronously, and the refusal must come before anything is printed.
  // The next call sends them asynchronously, with the batch number as an integer, which arrives as
  // the text "3".
  EXPECT_EQ(Erro([&] { nfe.Enviar("2", true, true); }),
            "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)");
  EXPECT_TRUE(d.chamadas.empty());
  ASSERT_TRUE(nfe.Enviar(std::int64_t{3}, true, false));
  EXPECT_EQ(nfe.WebServices->Enviar.Lote, "3");
  ASSERT_EQ(d.chamadas.size(), 2u);
  EXPECT_EQ(d.chamadas[0].nfe, &a.NFe);
  EXPECT_EQ(d.chamadas[1].nfe, &b.NFe);

  // The PDF of one document says which one it is: from 1 for the template printers, from 0 otherwise.
  d.chamadas.clear();
  b.ImprimirPDF();
  // The index passed to the printer depends on its class name. The document b is second in the
  // list, so it is 1 for the first call and 2 once the fake printer bears the name of a template
  // printer.
  d.classe = "TOrviNFeDANFEFR";
  b.ImprimirPDF();
  std::ostringstream pdf;
  EXPECT_TRUE(a.ImprimirPDF(pdf));
  EXPECT_EQ(pdf.str(), "%PDF-1.4 falso");
  ASSERT_EQ(d.chamadas.size(), 3u);
  EXPECT_EQ(d.chamadas[0].indice, 1);
  EXPECT_EQ(d.chamadas[1].indice, 2);
  EXPECT_EQ(d.chamadas[2].operacao, "ImprimirDANFEPDF(stream)");
  EXPECT_EQ(d.chamadas[2].nfe, &a.NFe);

  // The list and the component print everything: no document is named.
  d.chamadas.clear();
  nfe.NotasFiscais.Imprimir();
  nfe.NotasFiscais.ImprimirCancelado();
  nfe.NotasFiscais.ImprimirResumido();
  nfe.NotasFiscais.ImprimirPDF();
  nfe.NotasFiscais.ImprimirResumidoPDF();
  nfe.ImprimirEvento();
  nfe.ImprimirEventoPDF();
  nfe.ImprimirInutilizacao();
  nfe.ImprimirInutilizacaoPDF();
  std::vector<std::string> ops;
  for (const auto& c : d.chamadas) {
    ops.push_back(c.operacao);
    // A null document tells the printer to take everything the component holds, while the calls on
    // a single document above passed its address.
    EXPECT_EQ(c.nfe, nullptr) << c.operacao;
  }
  EXPECT_EQ(ops, (std::vector<std::string>{"ImprimirDANFE", "ImprimirDANFECancelado", "ImprimirDANFEResumido",
                                           "ImprimirDANFEPDF", "ImprimirDANFEResumidoPDF", "ImprimirEVENTO",
                                           "ImprimirEVENTOPDF", "ImprimirINUTILIZACAO", "ImprimirINUTILIZACAOPDF"}));

  // A printer that goes leaves the component without one.
  {
    // The inner scope destroys the printer while the component is still alive. Its destructor has
    // to undo the link, or the component would keep a pointer to an object that is gone.
    testing::DANFEFalso curto;
    nfe.SetDANFE(&curto);
  }
  EXPECT_EQ(nfe.DANFE(), nullptr);
  EXPECT_EQ(d.OrviNFeVinculado(), nullptr);
}

// The bytes of the attachment of that name in a MIME message (base64 part).
std::string Anexo(const std::string& mensagem, const std::string& nome) {
  const std::size_t p = mensagem.find("filename=\"" + nome + "\"");
  if (p == std::string::npos) return {};
  // The part's headers end at the first empty line after the file name, and its body at the next
  // line that begins with "--", the boundary. Decoding starts 4 characters further on, past the
  // "\r\n\r\n".
  const std::size_t ini = mensagem.find("\r\n\r\n", p);
  const std::size_t fim = mensagem.find("\r\n--", ini);
  static const std::string tabela = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  int bits = 0, valor = 0;
  // Collects 6 bits per character and gives out a byte as soon as 8 are there; line breaks and "="
  // are not in the table and are passed over. For "TWE=" the values 19 and 22 make 1238, which
  // shifted right by 4 is 77, "M"; the 4 that follows completes 97, "a", and two bits are left
  // unused.
  for (std::size_t i = ini + 4; i < fim; ++i) {
    const std::size_t v = tabela.find(mensagem[i]);
    if (v == std::string::npos) continue;
    valor = (valor << 6) | static_cast<int>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      r += static_cast<char>((valor >> bits) & 0xFF);
    }
  }
  return r;
}

TEST_F(Autorizacao, MailOfADocumentAndOfItsEvent) {
  platform::net::testing::SmtpSink sink({});
  platform::net::TOrviMail mail;
  mail.Smtp.host = "127.0.0.1";
  mail.Smtp.port = sink.port();
  mail.Smtp.security = platform::net::SmtpSecurity::None;
  mail.Smtp.authenticate = false;
  mail.From = "nfe@empresa.com.br";
  NotaFiscal& n = NFe55();
  EXPECT_EQ(Erro([&] { n.EnviarEmail("cliente@example.com", "NF-e"); }), "Componente OrviMail não associado");
  nfe.SetMAIL(&mail);
  nfe.Configuracoes().WebServices().AguardarConsultaRet = 0;
  ASSERT_TRUE(nfe.Enviar("1", false, true));
  testing::DANFEFalso d;
  d.pasta = dir.Path();
  nfe.SetDANFE(&d);
  std::vector<TStatusOrviNFe> estados;
  // Connected after the document was authorised, so only the changes caused by the mail are noted:
  // stNFeEmail while it is sent, then stIdle.
  nfe.OnStatusChange = [&] { estados.push_back(nfe.Status()); };

  const std::vector<std::string> cc{"copia@example.com"};
  n.EnviarEmail("cliente@example.com", "NF-e 1", "<p>Segue a nota</p>", true, &cc, nullptr, nullptr, false);
  EXPECT_EQ(estados, (std::vector<TStatusOrviNFe>{stNFeEmail, stIdle}));
  const auto mails = sink.mails();
  ASSERT_EQ(mails.size(), 1u);
  const auto& m = mails[0];
  EXPECT_EQ(m.rcptTo, (std::vector<std::string>{"cliente@example.com", "copia@example.com"}));
  // The attachment is the stored text byte for byte, with the protocol it received, and not a
  // newly generated one. The PDF is the fixed text of the fake printer.
  EXPECT_EQ(Anexo(m.data, n.NumID() + "-nfe.xml"), n.XMLOriginal());
  EXPECT_EQ(Anexo(m.data, n.NumID() + "-nfe.pdf"), "%PDF-1.4 falso");
  EXPECT_FALSE(std::filesystem::exists(d.ArquivoPDF()));  // not kept

  // A failed send still removes the PDF; the status goes back to idle.
  mail.Smtp.port = 1;
  EXPECT_THROW(n.EnviarEmail("cliente@example.com", "NF-e 1", {}, true, nullptr, nullptr, nullptr, false),
               std::exception);
  EXPECT_FALSE(std::filesystem::exists(d.ArquivoPDF()));
  EXPECT_EQ(nfe.Status(), stIdle);
  mail.Smtp.port = sink.port();

  // The event goes as its distribution form with the event's PDF.
  ASSERT_TRUE(nfe.Cancelamento("Cancelamento por erro de digitacao", 4));
  nfe.EnviarEmailEvento("cliente@example.com", "Cancelamento da NF-e 1");
  // Two and not three: the failed attempt left nothing at the sink, so the event's mail is at
  // index 1.
  ASSERT_EQ(sink.mails().size(), 2u);
  const std::string nome = platform::util::OnlyNumbers(nfe.EventoNFe.Evento[0].InfEvento.id) + "-procEventoNFe.xml";
  const std::string anexo = Anexo(sink.mails()[1].data, nome);
  EXPECT_EQ(anexo, nfe.EventoNFe.Evento[0].RetInfEvento.XML);
  EXPECT_NE(anexo.find("<procEventoNFe"), std::string::npos);
  EXPECT_EQ(Anexo(sink.mails()[1].data, "evento.pdf"), "%PDF-1.4 falso");
}

TEST_F(Autorizacao, ChecksOfTheDocumentList) {
  std::string erros;
  EXPECT_FALSE(nfe.NotasFiscais.VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhuma NFe carregada");

  NotaFiscal& n = NFe55();
  n.Assinar();
  EXPECT_TRUE(nfe.NotasFiscais.VerificarAssinatura(erros)) << erros;
  std::string adulterado = n.XMLAssinado();
  adulterado.insert(adulterado.find("<natOp>") + 7, "X");
  n.SetXMLOriginal(adulterado);
  // The text was altered after signing, so its digest no longer fits. The error is kept on the
  // document with its number, and the list's text is the same one followed by a line break.
  EXPECT_FALSE(nfe.NotasFiscais.VerificarAssinatura(erros));
  const std::string cabecalho = "Falha na validação da assinatura da nota: " + std::to_string(n.NFe.Ide.nNF) + "\r\n";
  EXPECT_EQ(n.ErroValidacao().rfind(cabecalho, 0), 0u) << n.ErroValidacao();
  EXPECT_EQ(erros, n.ErroValidacao() + "\r\n");

  // A document the schema refuses: the short text, or the validator's too (ExibirErroSchema).
  n.NFe.Ide.natOp = "";
  n.GerarXML();
  const std::string curto = "Falha na validação dos dados da nota: " + std::to_string(n.NFe.Ide.nNF) + "\r\n" + n.Alertas();
  EXPECT_FALSE(n.Alertas().empty());
  // With ExibirErroSchema on, the exception carries the complete text, while ErroValidacao keeps
  // the short one. The difference must be more than 2 characters, that is, more than a mere line
  // break between the short text and the validator's.
  EXPECT_EQ(Erro([&] { n.Validar(); }), n.ErroValidacaoCompleto());
  EXPECT_EQ(n.ErroValidacao(), curto);
  EXPECT_GT(n.ErroValidacaoCompleto().size(), curto.size() + 2);
  nfe.Configuracoes().Geral().ExibirErroSchema = false;
  EXPECT_EQ(Erro([&] { n.Validar(); }), curto);
  NotaFiscal& vazia = nfe.NotasFiscais.Insert(0);  // nothing generated: nothing to validate, nothing signed
  EXPECT_EQ(&nfe.NotasFiscais[0], &vazia);
  nfe.Configuracoes().Geral().ExibirErroSchema = true;
  EXPECT_NE(Erro([&] { vazia.Validar(); }).find("NFe não encontrada no XML"), std::string::npos);
  EXPECT_TRUE(vazia.XMLOriginal().empty());

  // Two documents with the same rejection list it once.
  nfe.NotasFiscais.Clear();
  for (int i = 0; i < 2; ++i) NFe55().NFe.Emit.IE = "";
  EXPECT_FALSE(nfe.NotasFiscais.ValidarRegrasdeNegocios(erros));
  EXPECT_NE(erros.find("229-Rejeição: IE do emitente não informada"), std::string::npos) << erros;
  // The first and the last occurrence are at the same position, so the rejection is there once
  // although both documents cause it.
  EXPECT_EQ(erros.find("229-"), erros.rfind("229-"));

  // A renumbered document keeps its folder and takes its new key's name; a stream appends.
  NotaFiscal& a = nfe.NotasFiscais[0];
  // An empty name with a folder lets the document choose its own name from its key. After
  // renumbering, GerarXML changes the file name and keeps the folder, so the next save does not
  // write over the file of the old number.
  ASSERT_TRUE(a.GravarXML({}, dir.Path() + "pasta"));
  a.NFe.Ide.nNF = 777;
  a.GerarXML();
  EXPECT_EQ(a.NomeArq, dir.Path() + "pasta/" + a.NumID() + "-nfe.xml");
  std::istringstream fluxo(a.XMLOriginal());
  fluxo.get();  // read from its start whatever was read before
  ASSERT_TRUE(nfe.NotasFiscais.LoadFromStream(fluxo));
  EXPECT_EQ(nfe.NotasFiscais.Count(), 3);
  EXPECT_EQ(nfe.NotasFiscais[2].NumID(), a.NumID());
}

TEST_F(Autorizacao, SchemaOfATextAndSchemaFileNames) {
  // Two fallbacks are fixed here: an unknown root counts as an NF-e, and an unknown event type as
  // a correction letter. Blanks around the type, as in " 110111 ", are ignored.
  const std::pair<const char*, TSchemaNFe> casos[] = {
      {"<NFe><infNFe Id=\"x\"/></NFe>", schNfe},
      {"<cancNFe><infCanc/></cancNFe>", schcancNFe},
      {"<inutNFe><infInut/></inutNFe>", schInutNFe},
      {"<qualquer/>", schNfe},
      {"<evento><infEvento><tpEvento> 110111 </tpEvento></infEvento></evento>", schEnvEventoCancNFe},
      {"<evento><infEvento><tpEvento>210210</tpEvento></infEvento></evento>", schEnvConfRecebto},
      {"<evento><infEvento><tpEvento>110140</tpEvento></infEvento></evento>", schEnvEPEC},
      {"<evento><infEvento><tpEvento>999999</tpEvento></infEvento></evento>", schEnvCCe},
  };
  for (const auto& [xml, schema] : casos) EXPECT_EQ(nfe.IdentificaSchema(xml), schema) << xml;
  const std::string pastaSchemas = platform::sys::IncludeTrailingPathDelimiter(pasta);
  // Version 0 stands for no version, and the result is an empty name instead of a file that cannot
  // exist. The EPEC schema carries "NFe" in its name and the correction letter's does not, so the
  // names cannot be built from the event number alone.
  EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(schEnvCCe, 0), "");
  EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(schEnvEPEC, 1), pastaSchemas + "e110140NFe_v1.00.xsd");
  EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(schEnvCCe, 1), pastaSchemas + "e110110_v1.00.xsd");
  EXPECT_EQ(nfe.GerarNomeArqSchema(LayNfeAutorizacao, 4.00), pastaSchemas + "nfe_v4.00.xsd");
  EXPECT_EQ(nfe.GerarNomeArqSchema(LayNfeStatusServico, 4.00), pastaSchemas + "consStatServ_v4.00.xsd");
}

// The first key reads 41 (state), 5 (emission), the CPF in 14 places, 00000000010012 (value in
// cents), 1 (has ICMS), 2 (no ICMS-ST), 10 (day) and 2 (check digit). That digit agrees with
// modulo 11: the weights 2 to 9 from the right give 372, which leaves 9, and 11 - 9 = 2.
TEST(ChaveContingencia, BuiltFromTheRecipientTheTotalsAndTheDay) {
  auto doc = [] {
    TNFe n;
    n.Ide.tpNF = tnSaida;
    n.Ide.tpEmis = dfe::teFSDA;
    n.Ide.dEmi = platform::sys::EncodeDate(2024, 5, 10);
    n.Emit.EnderEmit.cMun = 3550308;
    n.Dest.EnderDest.cMun = 4106902;
    n.Dest.EnderDest.UF = "PR";
    n.Dest.CNPJCPF = "12345678909";
    // Raw currency has four decimals, so 1001250 is 100.1250, halfway between two cents. It goes
    // to the even one, 100.12; the second case, 100.1350, goes up to 100.14.
    n.Total.ICMSTot.vNF = platform::sys::Currency::FromRaw(1001250);
    n.Total.ICMSTot.vICMS = platform::sys::Currency::FromRaw(180000);
    return n;
  };
  TOrviNFe c;
  struct Caso {
    const char* nome;
    std::function<void(TNFe&)> ajuste;
    const char* chave;
  } casos[] = {
      {"outgoing: recipient's state, ties to the even cent", [](TNFe&) {}, "415000123456789090000000001001212102"},
      {"half a cent above an odd cent goes up", [](TNFe& n) { n.Total.ICMSTot.vNF = platform::sys::Currency::FromRaw(1001350); },
       "415000123456789090000000001001412101"},
      {"incoming: issuer's state; normal emission", [](TNFe& n) { n.Ide.tpNF = tnEntrada; n.Ide.tpEmis = dfe::teNormal; },
       "350000123456789090000000001001212104"},
      {"foreign recipient", [](TNFe& n) { n.Dest.EnderDest.UF = "EX"; n.Total.ICMSTot.vST = platform::sys::Currency::FromRaw(10000); },
       "995000000000000000000000001001211104"},
      {"a body that is not 35 digits has check digit 0", [](TNFe& n) { n.Dest.CNPJCPF = "123.456.789-09"; },
       "415123.456.789-090000000001001212100"},
  };
  for (const Caso& k : casos) {
    // Each case gets a document of its own, so the change made by one does not carry over into the
    // next.
    TNFe n = doc();
    k.ajuste(n);
    EXPECT_EQ(c.GerarChaveContingencia(n), k.chave) << k.nome;
  }
}

// The outside Integrador program, played by the pauses of the client's clock:
// it takes each command, posts the envelope of "dados" to the simulator and
// answers with `campos` fields, the last one the simulator's answer in Base64.
class IntegradorRelay : public TRelogioIntegrador {
 public:
  IntegradorRelay(TOrviNFe& nfe, SimuladorSefaz& sim, std::string entrada, std::string saida)
      : nfe_(nfe), sim_(sim), entrada_(std::move(entrada)), saida_(std::move(saida)) {}
  // The clock stands still except in Dormir, so the client's time limit depends only on how long
  // it asks to sleep and not on the speed of the machine.
  platform::sys::TDateTime Agora() override { return agora_; }
  void Dormir(unsigned ms) override {
    // Dates are in days, and a day has 86400000 ms, so a sleep of 1000 ms adds 1/86400. The time
    // moves even when there is no command to answer, so a client that waits in vain still reaches
    // its limit.
    agora_ += ms / 86400000.0;
    for (const auto& e : std::filesystem::directory_iterator(entrada_)) {
      if (e.path().extension() != ".xml") continue;
      const std::string c = Ler(e.path().string());
      // The command is removed as soon as it has been read, so the next sleep does not answer it a
      // second time. It is kept in comandos for the tests to inspect.
      std::filesystem::remove(e.path());
      comandos.push_back(c);
      // The first <Valor> of a command is its session number. It comes back both inside the answer
      // and in the file name, which is how the client finds the answer to its own command.
      const std::string sessao = Entre(c, "<Valor>", "</Valor>");
      const std::string dados = platform::cert::base64Decode(Entre(c, "<Nome>dados</Nome><Valor>", "</Valor>"));
      // With campos empty the answer is built from fixed fields plus the simulator's reply in
      // Base64. With campos set that text is the whole answer, and the simulator is not contacted
      // at all.
      std::string r = campos.empty() ? sessao + "|AP|Processado|||" : campos;
      // Each message to its service's path, as the relay of the real Integrador does.
      const std::string servico = dados.find("consStatServ") != std::string::npos ? "NFeStatusServico4"
                                  : dados.find("consSitNFe") != std::string::npos ? "NFeConsultaProtocolo4"
                                  : dados.find("envEvento") != std::string::npos  ? "NFeRecepcaoEvento4"
                                                                                  : "NFeAutorizacao4";
      if (campos.empty())
        r += "|" + platform::cert::base64Encode(nfe_.SSL().Enviar(dados, sim_.URL() + "/ws/SP/H/" + servico, ""));
      // The stream is a temporary that is closed at the end of the statement, so the answer is
      // complete on disk before Dormir returns and the client looks again.
      std::ofstream(saida_ + "/resp-" + sessao + ".xml")
          << "<Integrador><Identificador><Valor>" << sessao << "</Valor></Identificador><IntegradorResposta>"
          << "<Codigo>AP</Codigo><Valor>ok</Valor></IntegradorResposta><Resposta><retorno>" << r
          << "</retorno></Resposta></Integrador>";
    }
  }
  // Takes the markers literally, unlike EntreTags, so a marker can span several tags:
  // "<Nome>cUF</Nome><Valor>" finds the value of one named parameter. A missing start gives an
  // empty string; a missing end gives the rest of the text.
  static std::string Entre(const std::string& t, const std::string& a, const std::string& b) {
    const std::size_t i = t.find(a);
    if (i == std::string::npos) return {};
    return t.substr(i + a.size(), t.find(b, i + a.size()) - i - a.size());
  }
  std::vector<std::string> comandos;
  std::string campos;  // empty: relay to the simulator

 private:
  TOrviNFe& nfe_;
  SimuladorSefaz& sim_;
  std::string entrada_, saida_;
  platform::sys::TDateTime agora_ = platform::sys::EncodeDateTime(2026, 12, 19, 10, 0, 0);
};

// Adds the Integrador to the base fixture. The members of a derived class are destroyed before
// those of its base, so integrador goes while nfe still exists and can remove the link it has
// there.
class RotaIntegrador : public Autorizacao {
 protected:
  void SetUp() override {
    Autorizacao::SetUp();
    // The skip in the base SetUp only returned from that function, and sim was never created.
    // Without this line the relay below would dereference a null pointer.
    if (IsSkipped()) return;
    std::filesystem::create_directories(dir.Path() + "in");
    std::filesystem::create_directories(dir.Path() + "out");
    relay = std::make_unique<IntegradorRelay>(nfe, *sim, dir.Path() + "in", dir.Path() + "out");
    integrador.SetPastaInput(dir.Path() + "in");
    integrador.SetPastaOutput(dir.Path() + "out");
    integrador.SetRelogio(relay.get());
    nfe.SetIntegrador(&integrador);
  }
  std::string Parametro(const std::string& comando, const std::string& nome) {
    return IntegradorRelay::Entre(comando, "<Nome>" + nome + "</Nome><Valor>", "</Valor>");
  }
  TOrviIntegrador integrador;
  std::unique_ptr<IntegradorRelay> relay;
};

TEST_F(RotaIntegrador, AnNFCeIsAuthorisedThroughTheIntegrador) {
  NotaFiscal& n = NFCe();
  ASSERT_TRUE(nfe.Enviar("1", false, false));
  EXPECT_EQ(n.cStat(), 100);
  EXPECT_TRUE(sim->Autorizada(n.NumID()));
  EXPECT_NE(Ler(n.CalcularNomeArquivoCompleto()).find("<nfeProc"), std::string::npos);
  // Every request the simulator saw came through the Integrador.
  ASSERT_EQ(relay->comandos.size(), 1u);
  EXPECT_EQ(sim->Requisicoes().size(), 1u);
  const std::string& c = relay->comandos[0];
  EXPECT_NE(c.find("<Componente Nome=\"NFCE\"><Metodo Nome=\"HNfeAutorizacaoLote12\"><Parametros><Parametro>"
                   "<Nome>numeroSessao</Nome>"),
            std::string::npos) << c;
  EXPECT_EQ(Parametro(c, "versaoDados"), "4.00");
  EXPECT_EQ(Parametro(c, "cUF"), "35");
  EXPECT_EQ(Parametro(c, "NumeroNFCe"), n.NumID());
  EXPECT_EQ(Parametro(c, "DataHoraNFCeGerado"), platform::sys::FormatDateTime("yyyymmddhhnnss", n.NFe.Ide.dEmi));
  EXPECT_EQ(Parametro(c, "ValorNFCe"), "40.00");
  EXPECT_NE(platform::cert::base64Decode(Parametro(c, "dados")).find("<enviNFe "), std::string::npos);

  // The other services name their methods; production drops the "H".
  nfe.Configuracoes().WebServices().Ambiente = dfe::taProducao;
  TNFeStatusServico& s = nfe.WebServices->StatusServico;
  // The return value is not checked, since only the name of the method in the command matters
  // here: in production it loses the leading "H". The environment is set back before the
  // cancellation.
  s.Executar();
  ASSERT_EQ(relay->comandos.size(), 2u);
  EXPECT_NE(relay->comandos[1].find("<Metodo Nome=\"NfeStatusServico2Soap12\">"), std::string::npos);
  nfe.Configuracoes().WebServices().Ambiente = dfe::taHomologacao;
  ASSERT_TRUE(s.Executar()) << s.Msg();
  EXPECT_EQ(s.cStat, 107);
  EXPECT_NE(relay->comandos[2].find("<Metodo Nome=\"HNfeStatusServico2Soap12\">"), std::string::npos);
  // A cancellation: the protocol query, then the event with the document's parameters.
  ASSERT_TRUE(nfe.Cancelamento("Venda cancelada pelo cliente", 9));
  EXPECT_TRUE(sim->Cancelada(n.NumID()));
  // One authorisation, two status queries, then the protocol query and the event of the
  // cancellation make 5. The simulator must have seen the same number, or a request would have
  // gone around the Integrador.
  ASSERT_EQ(relay->comandos.size(), 5u);
  EXPECT_NE(relay->comandos[3].find("<Metodo Nome=\"HNfeConsulta2Soap12\">"), std::string::npos);
  const std::string& e = relay->comandos[4];
  EXPECT_NE(e.find("<Metodo Nome=\"HRecepcaoEvento\">"), std::string::npos);
  EXPECT_EQ(Parametro(e, "NumeroNFCe"), n.NumID());
  EXPECT_EQ(Parametro(e, "ValorNFCe"), "40.00");
  EXPECT_EQ(sim->Requisicoes().size(), relay->comandos.size());
}

// A linked Integrador is used for NFC-e only: with the default model the request goes straight to
// the simulator, no command is written and the link stays in place.
TEST_F(RotaIntegrador, AnNFeGoesOverHttpsAndTheLinkStays) {
  TNFeStatusServico& s = nfe.WebServices->StatusServico;
  ASSERT_TRUE(s.Executar()) << s.Msg();
  EXPECT_TRUE(relay->comandos.empty());
  EXPECT_EQ(sim->Pedidos("consStatServ"), 1);
  EXPECT_EQ(nfe.Integrador(), &integrador);
  // Destroyed, the Integrador unlinks itself.
  {
    TOrviIntegrador passageiro;
    nfe.SetIntegrador(&passageiro);
  }
  EXPECT_EQ(nfe.Integrador(), nullptr);
}

TEST_F(RotaIntegrador, ShortResultsOfTheIntegradorAreErrors) {
  nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
  // Two fields are too few to hold a message, so a fixed text is reported. With four, the third
  // field is the message. Neither reaches the simulator, and the component is idle again after
  // both.
  const std::pair<const char*, const char*> casos[] = {
      {"1|EE", "Resposta do Integrador inválida"},
      {"1|EE|Certificado não encontrado|x", "Certificado não encontrado"},
  };
  for (const auto& [campos, erro] : casos) {
    relay->campos = campos;
    try {
      nfe.WebServices->StatusServico.Executar();
      ADD_FAILURE() << campos;
    } catch (const dfe::EOrviDFeException& e) {
      EXPECT_STREQ(e.what(), erro);
    }
  }
  EXPECT_EQ(sim->Requisicoes().size(), 0u);
  EXPECT_EQ(nfe.Status(), stIdle);
}

// An NFC-e of SP in prior-issue contingency (EPEC): the event goes to the national
// EPEC service and is registered (136), and the document it announces, sent later,
// is authorised; without the event the same kind of document is refused (468).
TEST_F(Autorizacao, AnNFCeInEPECContingencyIsRegisteredThenAuthorised) {
  nfe.Configuracoes().WebServices().SetUF("SP");
  // The number and the emission type are part of the key, so GerarXML must come after they are
  // set; NumID() would otherwise name another document than the event does.
  auto emContingencia = [this](int nNF) -> NotaFiscal& {
    NotaFiscal& n = NFCe();
    n.NFe.Ide.nNF = nNF;
    n.NFe.Ide.tpEmis = dfe::teDPEC;
    n.NFe.Ide.dhCont = n.NFe.Ide.dEmi;
    n.NFe.Ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
    n.GerarXML();
    return n;
  };
  NotaFiscal& n = emContingencia(501);
  ASSERT_EQ(n.NumID().size(), 44u);
  // The emission type stands after state 2, year and month 4, CNPJ 14, model 2, series 3 and
  // number 9, together 34 digits, so it is at index 34 counted from 0. The 4 marks the prior-issue
  // contingency.
  ASSERT_EQ(n.NumID()[34], '4');

  TInfEvento& epec = nfe.EventoNFe.Evento.New().InfEvento;
  epec.chNFe = n.NumID();
  epec.setcOrgao(91);
  epec.dhEvento = testing::agoraNoEstado(35);
  epec.tpEvento = dfe::teEPECNFe;
  epec.versaoEvento = "1.00";
  epec.detEvento.cOrgaoAutor = 35;
  epec.detEvento.tpAutor = taEmpresaEmitente;
  epec.detEvento.verAplic = "1.0";
  // The date and the totals are copied from the document, because the event announces that very
  // document, which is sent later with the same key.
  epec.detEvento.dhEmi = n.NFe.Ide.dEmi;
  epec.detEvento.tpNF = tnSaida;
  epec.detEvento.IE = n.NFe.Emit.IE;
  // The NFC-e layout of the event names the consumer.
  epec.detEvento.dest.UF = "SP";
  epec.detEvento.dest.CNPJCPF = "11144477735";
  epec.detEvento.vNF = n.NFe.Total.ICMSTot.vNF;
  epec.detEvento.vICMS = n.NFe.Total.ICMSTot.vICMS;
  ASSERT_TRUE(nfe.EnviarEvento(1)) << nfe.WebServices->EnvEvento.Msg();
  ASSERT_EQ(nfe.EventoNFe.Evento.Count(), 1);
  const TRetInfEvento& r = nfe.EventoNFe.Evento[0].RetInfEvento;
  EXPECT_EQ(r.cStat, 136) << r.xMotivo;
  EXPECT_FALSE(r.nProt.empty());
  EXPECT_EQ(sim->Pedidos("envEvento"), 1);
  const auto pedidos = sim->Requisicoes();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_NE(pedidos.back().path.find("/ws/AN/H/"), std::string::npos) << pedidos.back().path;
  EXPECT_FALSE(sim->Autorizada(n.NumID()));

  // Later, with the service back, the document itself.
  ASSERT_TRUE(nfe.Enviar("2", false, true)) << nfe.WebServices->Enviar.Msg();
  EXPECT_EQ(n.cStat(), 100);
  EXPECT_TRUE(sim->Autorizada(n.NumID()));

  // The first document leaves the list so that the batch holds only the one without an event. Both
  // are made by the same lambda, so the missing event is what the refusal is about.
  nfe.NotasFiscais.Clear();
  NotaFiscal& semEvento = emContingencia(502);
  try {
    nfe.Enviar("3", false, true);
    ADD_FAILURE() << "a prior-issue document without its event was authorised";
  } catch (const dfe::EOrviDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("sem EPEC correspondente"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(sim->Autorizada(semEvento.NumID()));
}

// A text that comes in another encoding (or with a byte-order mark) reaches
// the model as UTF-8, whether read from a string, a stream or a file.
TEST_F(Autorizacao, ListLoadedFromALatin1TextKeepsItsAccents) {
  nfe.Configuracoes().Geral().RetirarAcentos = false;
  NotaFiscal& n = NFe55();
  n.NFe.Emit.xFant = "Padaria São João";
  n.GerarXML();
  std::string corpo = n.XMLOriginal();
  // The old declaration names UTF-8 and has to go, since the new one must agree with the bytes
  // that follow. In Latin-1 the "ã" is the single byte E3, which alone is not valid UTF-8, so a
  // loader that ignored the declaration would be noticed.
  corpo = corpo.substr(corpo.find("?>") + 2);
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                             platform::sys::EncodeText(corpo, platform::sys::TextEncoding::Latin1);
  const std::string comBom = "\xEF\xBB\xBF" + n.XMLOriginal();
  nfe.NotasFiscais.Clear();

  ASSERT_TRUE(nfe.NotasFiscais.LoadFromString(latin1));
  std::istringstream fluxo(latin1);
  ASSERT_TRUE(nfe.NotasFiscais.LoadFromStream(fluxo));
  ASSERT_TRUE(nfe.NotasFiscais.LoadFromString(comBom));
  const std::string arquivo = dir.Path() + "latin1.xml";
  std::ofstream(arquivo, std::ios::binary) << latin1;
  ASSERT_TRUE(nfe.NotasFiscais.LoadFromFile(arquivo));
  // Each load adds to the list, so positions 0 to 3 are the string, the stream, the text with the
  // byte-order mark and the file. SCOPED_TRACE prints the position and so tells which of the four
  // failed.
  ASSERT_EQ(nfe.NotasFiscais.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nfe.NotasFiscais[i].NFe.Emit.xFant, "Padaria São João");
    EXPECT_TRUE(platform::sys::IsValidUtf8(nfe.NotasFiscais[i].XMLOriginal()));
  }
}

}  // namespace
}  // namespace fiscal::nfe
