// The tax-service simulator as a program for the demo station, so a shop can
// train offline: it makes a certificate authority of its own on its first run
// (kept in the station's Simulador/pki folder for the later ones),
// writes the demo company's A1 certificate (PKCS#12), a second company's
// (CNPJ 33000167000101, [OutroCertificado] of simulador.ini) and that
// authority into the station's certificate store (Certificados), points the
// station's NFeConfig.ini homologation addresses at itself on 127.0.0.1 and
// answers until it is told to stop or the process
// that started it ends.
//
//   MvSimuladorSefaz --home <station folder> --schemas <NF-e schema folder>
//                    [--schemas-mdfe <MDF-e schema folder>] [--porta <port>]
//
// It listens on the station's port (simulador.ini, [Simulador] Porta, 50443
// written when missing; --porta replaces it and is kept), so the service and
// QR-code addresses stay the same from one start to the next; a port in use
// ends it with a message and exit status 1. What it authorised, cancelled and
// voided is kept in the station's Simulador folder and read at each start.
// A second start on a station whose simulator runs says so, with its address,
// and ends with status 0: the programs use the one running.
//
// With the MDF-e package it answers the MDF-e services too, and their
// homologation addresses join the same NFeConfig.ini.
//
// Each certificate's password is a setting of the station (simulador.ini,
// [Certificado] Senha, [OutroCertificado] Senha), as is the demo NFC-e's CSC ([NFCe] IdCSC, CSC); random
// ones are written there when missing. The programs read the file through
// fiscal/dfe/simuladorestacao.h; the simulator checks each NFC-e's QR-code
// hash with that CSC (462 for another id, 464 for another token).

#include <fiscal/dfe/testing/simuladorsefaz.h>

#include <platform/cert/tests/testpki.h>
#include <platform/sys/ini.h>

#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using fiscal::dfe::testing::SimuladorSefaz;
using platform::cert::testing::TestPki;

namespace {

std::string Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("não foi possível ler " + p.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written beside the final name and renamed, so a reader never sees half a file.
void Gravar(const fs::path& p, const std::string& conteudo) {
  const fs::path tmp = p.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << conteudo;
    if (!out.flush()) throw std::runtime_error("não foi possível gravar " + tmp.string());
  }
  fs::rename(tmp, p);
}

std::string SenhaAleatoria() {
  unsigned char b[12];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("sem fonte aleatória para a senha");
  static const char* kHex = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) s += {kHex[c >> 4], kHex[c & 15]};
  return s;
}

// A company's A1 of this run's authority, under the station's password for it.
std::string ReexportarPfx(const fs::path& origem, const std::string& senhaOrigem, const std::string& senha,
                          const char* nome) {
  const std::string der = Ler(origem);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  PKCS12* in = d2i_PKCS12(nullptr, &p, static_cast<long>(der.size()));
  EVP_PKEY* chave = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* cas = nullptr;
  const bool lido = in && PKCS12_parse(in, senhaOrigem.c_str(), &chave, &cert, &cas) == 1;
  PKCS12_free(in);
  std::string saida;
  if (lido) {
    PKCS12* out = PKCS12_create(senha.c_str(), nome, chave, cert, cas, 0, 0, 0, 0, 0);
    unsigned char* buf = nullptr;
    const int n = out ? i2d_PKCS12(out, &buf) : -1;
    if (n > 0) saida.assign(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
    OPENSSL_free(buf);
    PKCS12_free(out);
  }
  EVP_PKEY_free(chave);
  X509_free(cert);
  sk_X509_pop_free(cas, X509_free);
  if (saida.empty()) throw std::runtime_error("não foi possível gerar o certificado de demonstração");
  return saida;
}

// Only the homologation sections: production addresses stay the real ones.
std::string SomenteHomologacao(const std::vector<std::string>& tabela) {
  std::string out;
  bool dentro = true;  // the heading comment
  for (const std::string& linha : tabela) {
    if (!linha.empty() && linha.front() == '[') dentro = linha.size() > 3 && linha.compare(linha.size() - 3, 3, "_H]") == 0;
    if (dentro) out += linha + "\r\n";
  }
  return out;
}

constexpr int kPortaPadrao = 50443;

int Uso() {
  std::cerr << "uso: MvSimuladorSefaz --home <pasta da estação> --schemas <pasta dos schemas da NF-e>"
               " [--schemas-mdfe <pasta dos schemas do MDF-e>] [--porta <porta>]\n";
  return 2;
}

// 1 to 65535, digits only; else 0.
int LerPorta(const std::string& s) {
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int p = std::stoi(s);
  return p <= 65535 ? p : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Never outlive the program that started it (scripts/demo execs the demo
  // program in the shell that started this one).
  const pid_t pai = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != pai) return 0;

  std::string home, schemas, schemasMDFe, portaArgumento;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--home") home = argv[i + 1];
    else if (a == "--schemas") schemas = argv[i + 1];
    else if (a == "--schemas-mdfe") schemasMDFe = argv[i + 1];
    else if (a == "--porta") portaArgumento = argv[i + 1];
    else return Uso();
  }
  if (home.empty() || argc % 2 == 0) return Uso();

  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // before the server's threads start

  try {
    const fs::path estacao(home);
    fs::create_directories(estacao / "Certificados");
    // One simulator per station: its certificate authority lives as long as it
    // runs, so a second one must not write another over it.
    const int trava = ::open((estacao / "simulador.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (trava < 0) throw std::runtime_error("não foi possível abrir " + (estacao / "simulador.lock").string());
    if (::flock(trava, LOCK_EX | LOCK_NB) != 0) {
      const platform::sys::TIniFile lido((estacao / "simulador.ini").string());
      std::cout << "MvSimuladorSefaz: já em execução nesta estação; pronto em "
                << lido.ReadString("Simulador", "URL") << std::endl;
      return 0;
    }
    platform::sys::TIniFile ini((estacao / "simulador.ini").string());
    std::string senha = ini.ReadString("Certificado", "Senha");
    if (senha.empty()) {
      senha = SenhaAleatoria();
      ini.WriteString("Certificado", "Senha", senha);
    }
    // A second company's certificate, with a password of its own, for a shop that opens another
    // store: its settings choose it from the station's store.
    std::string senhaOutra = ini.ReadString("OutroCertificado", "Senha");
    if (senhaOutra.empty()) {
      senhaOutra = SenhaAleatoria();
      ini.WriteString("OutroCertificado", "Senha", senhaOutra);
    }
    // The demo NFC-e's CSC, kept like the password: the station's programs read it from here, and
    // the simulator checks each QR code's hash with it.
    if (ini.ReadString("NFCe", "IdCSC").empty()) ini.WriteString("NFCe", "IdCSC", "1");
    if (ini.ReadString("NFCe", "CSC").empty()) ini.WriteString("NFCe", "CSC", SenhaAleatoria());
    if (!portaArgumento.empty()) {
      if (!LerPorta(portaArgumento)) throw std::runtime_error("porta inválida: " + portaArgumento);
      ini.WriteString("Simulador", "Porta", portaArgumento);
    } else if (ini.ReadString("Simulador", "Porta").empty()) {
      ini.WriteString("Simulador", "Porta", std::to_string(kPortaPadrao));
    }
    const std::string textoPorta = ini.ReadString("Simulador", "Porta");
    const int porta = LerPorta(textoPorta);
    if (!porta) throw std::runtime_error("porta inválida em simulador.ini ([Simulador] Porta): " + textoPorta);
    fs::permissions(estacao / "simulador.ini", fs::perms::owner_read | fs::perms::owner_write);

    // The authority and the certificates stay from one start to the next: clients keep the CA file.
    ::setenv("MV_TEST_PKI_DIR", (estacao / "Simulador" / "pki").string().c_str(), 1);
    const TestPki& pki = TestPki::shared();
    const fs::path pfx = estacao / "Certificados" / "demonstracao.pfx";
    const fs::path ca = estacao / "Certificados" / "simulador-ca.pem";
    const fs::path outro = estacao / "Certificados" / "outra-empresa.pfx";
    Gravar(pfx, ReexportarPfx(pki.company.p12, pki.password, senha, "MERCADO DEMONSTRACAO"));
    Gravar(outro, ReexportarPfx(pki.other.p12, pki.password, senhaOutra, "OUTRA EMPRESA"));
    for (const fs::path& p : {pfx, outro}) fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    Gravar(ca, Ler(pki.caCert));

    // The certificate is there whatever the schemas; without them no message can be checked.
    const std::string arquivoNFe = (fs::path(schemas) / "nfe_v4.00.xsd").string();
    if (schemas.empty())
      throw std::runtime_error("sem o pacote de schemas da NF-e: informe --schemas <pasta com nfe_v4.00.xsd>");
    if (!fs::is_regular_file(arquivoNFe))
      throw std::runtime_error("pacote de schemas da NF-e incompleto: falta " + arquivoNFe);
    if (!schemasMDFe.empty() && !fs::is_regular_file(fs::path(schemasMDFe) / "mdfe_v3.00.xsd"))
      throw std::runtime_error("pacote de schemas do MDF-e incompleto: falta " +
                               (fs::path(schemasMDFe) / "mdfe_v3.00.xsd").string());

    const auto comBarra = [](std::string p) { return p.empty() || p.back() == '/' ? p : p + '/'; };
    const std::string pasta = comBarra(schemas);
    std::unique_ptr<SimuladorSefaz> servidor;
    try {
      servidor = std::make_unique<SimuladorSefaz>(pasta, porta);
    } catch (const std::system_error& e) {
      if (e.code() == std::errc::address_in_use)
        throw std::runtime_error("a porta " + std::to_string(porta) +
                                 " de 127.0.0.1 já está em uso; feche o programa que a usa ou escolha outra em " +
                                 (estacao / "simulador.ini").string() + " ([Simulador] Porta)");
      throw std::runtime_error("não foi possível atender na porta " + std::to_string(porta) + " de 127.0.0.1: " +
                               e.code().message());
    }
    SimuladorSefaz& simulador = *servidor;
    simulador.SetCSC(ini.ReadString("NFCe", "IdCSC"), ini.ReadString("NFCe", "CSC"));
    simulador.GuardarEm((estacao / "Simulador").string());
    std::vector<std::string> tabela = simulador.TabelaServicos();
    if (!schemasMDFe.empty()) {
      simulador.HabilitarMDFe(comBarra(schemasMDFe));
      const std::vector<std::string> mdfe = simulador.TabelaServicosMDFe();
      tabela.insert(tabela.end(), mdfe.begin(), mdfe.end());
    }
    ini.WriteString("Simulador", "SchemasMDFe", comBarra(schemasMDFe));
    ini.WriteString("Certificado", "ArquivoPFX", pfx.string());
    ini.WriteString("Certificado", "ArquivoCA", ca.string());
    ini.WriteString("OutroCertificado", "ArquivoPFX", outro.string());
    ini.WriteString("OutroCertificado", "CNPJ", "33000167000101");
    ini.WriteString("Simulador", "URL", simulador.URL());
    ini.WriteString("Simulador", "Schemas", pasta);
    Gravar(estacao / "NFeConfig.ini", SomenteHomologacao(tabela));
    std::cout << "MvSimuladorSefaz: pronto em " << simulador.URL() << std::endl;

    int sinal = 0;
    sigwait(&sinais, &sinal);
    simulador.Parar();
  } catch (const std::exception& e) {
    std::cerr << "MvSimuladorSefaz: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
