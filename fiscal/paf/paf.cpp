#include "paf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "fiscal/paf/aac.h"

namespace fiscal::paf {

namespace sys = platform::sys;
namespace util = platform::util;

TOrviPAF::TOrviPAF() : PAF_N(this) {
  for (TOrviPAFBloco* b : Blocos()) {
    b->TrimString = trimString_;
    b->SetLinhasBuffer(linesBuffer_);
  }
}

TOrviPAF::~TOrviPAF() = default;

std::vector<TOrviPAFBloco*> TOrviPAF::Blocos() {
  return {&PAF_A, &PAF_B, &PAF_C, &PAF_D, &PAF_E, &PAF_F, &PAF_G, &PAF_H, &PAF_J, &PAF_L, &PAF_M,
          &PAF_N, &PAF_P, &PAF_R, &PAF_S, &PAF_T, &PAF_TITP, &PAF_U, &PAF_V, &PAF_W, &PAF_Z};
}

void TOrviPAF::SetLayout(TLayoutPAF layout) {
  if (layout == layout_) return;
  LimparTodosRegistros();
  layout_ = layout;
}

void TOrviPAF::SetLinesBuffer(int valor) {
  if (valor == linesBuffer_) return;
  linesBuffer_ = valor < 0 ? 0 : valor;
  for (TOrviPAFBloco* b : Blocos()) b->SetLinhasBuffer(linesBuffer_);
}

std::string TOrviPAF::Path() {
  if (path_.empty()) path_ = sys::ProgramFolder();
  return path_;
}

void TOrviPAF::SetPath(std::string_view path) {
  path_ = util::Trim(path);
  if (!path_.empty() && path_.back() != '/' && path_.back() != '\\')
    path_ += path_.find('\\') != std::string::npos ? '\\' : '/';
}

void TOrviPAF::SetTrimString(bool valor) {
  trimString_ = valor;
  for (TOrviPAFBloco* b : Blocos()) b->TrimString = valor;
}

void TOrviPAF::SetEAD(TOrviEAD* ead) {
  ead_ = ead;
  if (ead_) eadProprio_.reset();
}

void TOrviPAF::SetOnError(fiscal::sped::TErrorEvent evento) {
  onError_ = std::move(evento);
  for (TOrviPAFBloco* b : Blocos()) b->OnError = onError_;
}

TOrviEAD& TOrviPAF::GetOrviEAD() {
  if (ead_) return *ead_;
  if (!eadProprio_) {
    eadProprio_ = std::make_unique<TOrviEAD>();
    eadProprio_->OnGetChavePrivada = OnPAFGetKeyRSA;
  }
  return *eadProprio_;
}

bool TOrviPAF::AssinaArquivoComEAD(const std::string& arquivo) {
  if (OnPAFCalcEAD)
    OnPAFCalcEAD(arquivo);
  else
    GetOrviEAD().AssinarArquivoComEAD(arquivo, false);
  return true;
}

void TOrviPAF::LimparTodosRegistros() {
  for (TOrviPAFBloco* b : Blocos())
    if (b != &PAF_N && b != &PAF_TITP) b->LimpaRegistros();
}

std::string TOrviPAF::AjustaNomeArquivo(const std::string& arquivo) {
  std::string nome = util::Trim(arquivo);
  if (nome.empty()) throw EOrviPAFException("Caminho ou nome do arquivo não informado!");
  if (nome.find_first_of("/\\") == std::string::npos) nome = Path() + nome;
  if (nome.find('\\') != std::string::npos) nome = sys::MapWindowsPath(nome);
  std::string pasta = sys::ExtractFilePath(nome);
  if (!pasta.empty() && !sys::DirectoryExists(pasta)) sys::ForceDirectories(pasta);
  if (!pasta.empty() && !sys::DirectoryExists(pasta)) throw EOrviPAFException("Caminho do arquivo não existe!");
  return nome;
}

// Writes into a temporary file beside the target, signs it and puts it in place.
template <class F>
void TOrviPAF::Grava(const std::string& destino, F escreve) {
  std::string temp = destino + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0)
    throw sys::Exception("Não foi possível gravar o arquivo \"" + destino + "\": " + std::strerror(errno));
  ::fchmod(fd, 0644);
  ::close(fd);
  try {
    escreve(temp);
    if (AssinarArquivo) AssinaArquivoComEAD(temp);
    if (!sys::ReplaceFileDurably(temp, destino))
      throw sys::Exception("Não foi possível gravar o arquivo \"" + destino + "\": " + std::strerror(errno));
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

namespace {
void Prepara(TOrviPAFBloco& b, const std::string& nome) {
  b.LimpaConteudo();
  b.NomeArquivo = nome;
}
}  // namespace

bool TOrviPAF::SaveToFile_RegistrosPAF(const std::string& arquivo) {
  std::string destino = AjustaNomeArquivo(arquivo);
  bool ecf = layout_ == TLayoutPAF::lpPAFECF;
  Grava(destino, [&](const std::string& temp) {
    for (TOrviPAFBloco* b : std::initializer_list<TOrviPAFBloco*>{&PAF_U, &PAF_A, &PAF_P, &PAF_E, &PAF_D, &PAF_B, &PAF_C,
                                                                  &PAF_F, &PAF_T, &PAF_M, &PAF_L, &PAF_G, &PAF_H, &PAF_S,
                                                                  &PAF_R, &PAF_V, &PAF_Z, &PAF_J, &PAF_W})
      Prepara(*b, temp);
    PAF_U.WriteRegistroU1();
    PAF_U.WriteBuffer();
    if (!PAF_A.RegistroA2.empty()) {
      PAF_A.WriteRegistroA2(layout_);
      PAF_A.WriteBuffer();
    }
    if (!PAF_P.RegistroP2.empty()) {
      PAF_P.WriteRegistroP2(layout_);
      PAF_P.WriteBuffer();
    }
    bool e2 = !PAF_E.RegistroE2.empty(), e3 = PAF_E.RegistroE3.DT_EST > 0;
    if (e2) PAF_E.WriteRegistroE2(layout_);
    if (e3) PAF_E.WriteRegistroE3();
    if (e2 || e3) PAF_E.WriteBuffer();
    if (!PAF_D.RegistroD2.empty()) {
      PAF_D.WriteRegistroD2(layout_);
      PAF_D.WriteBuffer();
    }
    if (!PAF_B.RegistroB2.empty()) {
      PAF_B.WriteRegistroB2(layout_);
      PAF_B.WriteBuffer();
    }
    if (!PAF_C.RegistroC2.empty()) {
      PAF_C.WriteRegistroC2(layout_);
      PAF_C.WriteBuffer();
    }
    if (ecf) {
      if (!PAF_F.RegistroF2.empty()) PAF_F.WriteRegistroF2();
      if (!PAF_F.RegistroF3.empty()) PAF_F.WriteRegistroF3();
      if (!PAF_F.RegistroF4.empty()) PAF_F.WriteRegistroF4();
      PAF_F.WriteBuffer();
      if (!PAF_T.RegistroT2.empty()) PAF_T.WriteRegistroT2();
      PAF_T.WriteBuffer();
      if (!PAF_M.RegistroM2.empty()) PAF_M.WriteRegistroM2();
      PAF_M.WriteBuffer();
      if (!PAF_L.RegistroL2.empty()) PAF_L.WriteRegistroL2();
      PAF_L.WriteBuffer();
      if (!PAF_G.RegistroG2.empty()) PAF_G.WriteRegistroG2();
      PAF_G.WriteBuffer();
      if (!PAF_H.RegistroH2.empty()) PAF_H.WriteRegistroH2();
      PAF_H.WriteBuffer();
    }
    if (!PAF_S.RegistroS2.empty()) {
      PAF_S.WriteRegistroS2(layout_);
      PAF_S.WriteBuffer();
    }
    if (ecf) {
      PAF_R.WriteRegistroR01();
      PAF_R.WriteBuffer();
    }
    if (!PAF_J.RegistroJ1.empty()) {
      PAF_J.WriteRegistroJ1(layout_);
      PAF_J.WriteBuffer();
    }
    if (!ecf && !PAF_W.RegistroW4.empty()) {
      PAF_W.WriteRegistroW1(layout_);
      PAF_W.WriteBuffer();
    }
  });
  LimparTodosRegistros();
  return true;
}

bool TOrviPAF::SaveToFile_N(const std::string& arquivo) {
  std::string destino = AjustaNomeArquivo(arquivo);
  if (AAC) {
    const TOrviECFIdentificacaoPAF& id = AAC->IdentPAF();
    TRegistroN1& n1 = PAF_N.RegistroN1;
    if (n1.CNPJ.empty()) n1.CNPJ = id.Empresa.CNPJ();
    if (n1.IE.empty()) n1.IE = id.Empresa.IE();
    if (n1.IM.empty()) n1.IM = id.Empresa.IM();
    if (n1.RAZAOSOCIAL.empty()) n1.RAZAOSOCIAL = id.Empresa.RazaoSocial;
    TRegistroN2& n2 = PAF_N.RegistroN2;
    if (n2.LAUDO.empty()) n2.LAUDO = id.NumeroLaudo;
    if (n2.NOME.empty()) n2.NOME = id.Paf.Nome;
    if (n2.VERSAO.empty()) n2.VERSAO = id.Paf.Versao();
    if (!id.OutrosArquivos.empty()) {
      PAF_N.RegistroN3.Clear();
      for (const auto& a : id.OutrosArquivos) {
        TRegistroN3* n3 = PAF_N.RegistroN3.New();
        n3->NOME_ARQUIVO = a->Nome();
        n3->MD5 = util::Trim(a->MD5());
      }
    }
  }
  Grava(destino, [&](const std::string& temp) {
    Prepara(PAF_N, temp);
    PAF_N.WriteRegistroN1();
    PAF_N.WriteRegistroN2();
    if (!PAF_N.RegistroN3.empty()) PAF_N.WriteRegistroN3();
    PAF_N.WriteRegistroN9();
    PAF_N.WriteBuffer();
  });
  if (AAC) {
    TOrviECFIdentificacaoPAF& id = AAC->IdentPAF();
    id.OutrosArquivos.Clear();
    for (const auto& n3 : PAF_N.RegistroN3) {
      int i = id.OutrosArquivos.Add(n3->NOME_ARQUIVO);
      id.OutrosArquivos[i]->SetMD5(n3->MD5);
    }
    std::string md5 = GetOrviEAD().MD5FromFile(destino);
    id.ArquivoListaAutenticados.SetNome(sys::ExtractFileName(destino));
    AAC->AtualizarMD5(md5);
  }
  PAF_N.LimpaRegistros();
  return true;
}

// A file of one block: written whole in the layout, signed, then the block cleared.
template <class B, class F>
bool TOrviPAF::SalvaBloco(const std::string& arquivo, B& bloco, F escreve) {
  std::string destino = AjustaNomeArquivo(arquivo);
  Grava(destino, [&](const std::string& temp) {
    Prepara(bloco, temp);
    escreve();
    bloco.WriteBuffer();
  });
  bloco.LimpaRegistros();
  return true;
}

bool TOrviPAF::SaveToFile_V(const std::string& arquivo) {
  return SalvaBloco(arquivo, PAF_V, [&] { PAF_V.WriteRegistroV1(layout_); });
}

bool TOrviPAF::SaveToFile_W(const std::string& arquivo) {
  return SalvaBloco(arquivo, PAF_W, [&] { PAF_W.WriteRegistroW1(layout_); });
}

bool TOrviPAF::SaveToFile_Z(const std::string& arquivo) {
  return SalvaBloco(arquivo, PAF_Z, [&] { PAF_Z.WriteRegistroZ1(layout_); });
}

bool TOrviPAF::SaveToFile_TITP(const std::string& arquivo) {
  return SalvaBloco(arquivo, PAF_TITP, [&] {
    if (!util::Trim(PAF_TITP.Titulo).empty()) {
      PAF_TITP.Add(PAF_TITP.Titulo);
      PAF_TITP.Add(TPAF_TITP::Tracos());
    }
    PAF_TITP.WriteMercadorias();
    PAF_TITP.Add(TPAF_TITP::Tracos());
    if (PAF_TITP.DataHora <= 0) PAF_TITP.DataHora = sys::Now();
    PAF_TITP.Add(PAF_TITP.LinhaFechamento());
  });
}

}  // namespace fiscal::paf
