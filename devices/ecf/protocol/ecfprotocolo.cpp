#include "ecfprotocolo.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
using Op = TOrviECFOperacao;

namespace {

[[noreturn]] void Lanca(TOrviECFClasseErro classe, const std::string& mensagem) {
  switch (classe) {
    case TOrviECFClasseErro::CMDInvalido: throw EOrviECFCMDInvalido(mensagem);
    case TOrviECFClasseErro::SemResposta: throw EOrviECFSemResposta(mensagem);
    case TOrviECFClasseErro::SemPapel: throw EOrviECFSemPapel(mensagem);
    case TOrviECFClasseErro::TimeOut: throw EOrviECFTimeOut(mensagem);
    case TOrviECFClasseErro::NaoInicializado: throw EOrviECFNaoInicializado(mensagem);
    case TOrviECFClasseErro::Ocupado: throw EOrviECFOcupado(mensagem);
    case TOrviECFClasseErro::FimDePapel: throw EOrviECFSemPapel(mensagem);
    case TOrviECFClasseErro::Erro:
    case TOrviECFClasseErro::PoucoPapel: break;
  }
  throw EOrviECFErro(mensagem);
}

}  // namespace

TOrviECFProtocoloClass::TOrviECFProtocoloClass(platform::device::TOrviDevice* device,
                                               std::shared_ptr<const TOrviECFProtocolo> protocolo)
    : TOrviECFClass(device), protocolo_(std::move(protocolo)) {
  protocolo_->Verifica();
  AplicaFichaModelo(protocolo_->Modelo);
  sequencia_ = protocolo_->Quadro.SequenciaInicial;
}

void TOrviECFProtocoloClass::Ativar() {
  TOrviECFClass::Ativar();
  sequencia_ = protocolo_->Quadro.SequenciaInicial;
}

bool TOrviECFProtocoloClass::Sinal(TOrviECFSinal s) const {
  for (const auto& b : protocolo_->Status.Bits)
    if (b.Sinal == s && static_cast<std::size_t>(b.Byte) < status_.size() &&
        (static_cast<unsigned char>(status_[static_cast<std::size_t>(b.Byte)]) & b.Mascara))
      return true;
  return false;
}

std::string TOrviECFProtocoloClass::EnviaComando_ECF(const std::string& cmd) {
  const TOrviECFQuadro& q = protocolo_->Quadro;
  if (q.Vazio()) return TOrviECFClass::EnviaComando_ECF(cmd);
  if (q.DigitosSequencia > 0 || q.EsperaACK > 0) return EnviaQuadroNumerado(cmd);
  status_.clear();
  dados_.clear();
  ComandoEnviado.clear();
  RespostaComando.clear();
  const unsigned char seq = sequencia_;
  if (q.Sequencia) sequencia_ = seq >= q.SequenciaFinal ? q.SequenciaInicial : static_cast<unsigned char>(seq + 1);
  // A refused frame goes again as it was, sequence byte included, so the printer can
  // tell a repeat from a new command.
  const std::string quadro = MontaQuadroDoComando(*protocolo_, cmd, seq);
  for (int recusas = 0;;) {
    if (Device()) Device()->Limpar();
    if (!TransmiteComando(quadro)) continue;
    ComandoEnviado = quadro;
    LeResposta();
    if (q.NAK.empty() || !RespostaComando.starts_with(q.NAK)) break;
    GravaLog("    RX <- " + RespostaComando + " (recusado " + std::to_string(++recusas) + ")", true);
    if (recusas >= q.Tentativas)
      throw EOrviECFSemResposta(FormataMsg("Impressora %s não reconheceu o Comando", {ModeloStr()}));
  }
  TOrviECFResposta r;
  try {
    r = LeQuadroResposta(*protocolo_, RespostaComando, seq, ModeloStr());
  } catch (const EOrviECFSemResposta& e) {
    // Not even the frame's first byte: noise or the port's speed.
    const std::string_view m = e.what();
    if (m.ends_with(": confirmação") || m.ends_with(": início")) RespostaForaDoProtocolo(e.what());
    throw;
  }
  status_ = std::move(r.Status);
  dados_ = std::move(r.Dados);
  VerificaStatus();
  return dados_;
}

bool TOrviECFProtocoloClass::VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) {
  if (protocolo_->Quadro.Vazio()) return TOrviECFClass::VerificaFimLeitura(retorno, tempoLimite);
  if (protocolo_->Quadro.DescartaSomaErrada) {
    if (!FimDeQuadroPossivel(*protocolo_, retorno)) return false;
    // A garbled answer is dropped and the printer's next one awaited (one sent again may
    // already follow it).
    const std::size_t p = InicioRespostaValida(*protocolo_, retorno);
    if (p == std::string::npos) {
      GravaLog("   Resposta com soma inválida descartada: " + retorno, true);
      retorno.clear();
      somaErrada_ = true;
      return false;
    }
    if (p > 0) {
      GravaLog("   Resposta com soma inválida descartada: " + retorno.substr(0, p), true);
      retorno.erase(0, p);
    }
    return true;
  }
  return RespostaCompleta(protocolo_->Quadro, retorno);
}

void TOrviECFProtocoloClass::VerificaStatus() {
  const TOrviECFStatus& st = protocolo_->Status;
  if (st.CodigoNosDados > 0) return VerificaCodigoTexto();
  if (st.ByteErro >= 0 && static_cast<std::size_t>(st.ByteErro) < status_.size()) {
    const int codigo = static_cast<unsigned char>(status_[static_cast<std::size_t>(st.ByteErro)]);
    if (codigo != 0) {
      const TOrviECFCodigoErro* achado = st.Erro(codigo);
      if (!achado) throw EOrviECFErro(TextoErroDesconhecido(st.ErroDesconhecido, codigo, ModeloStr()));
      // Reading the state must work without paper.
      if (achado->Classe == TOrviECFClasseErro::PoucoPapel)
        DoOnMsgPoucoPapel(achado->Mensagem);
      else if (!(achado->Classe == TOrviECFClasseErro::SemPapel && IgnorarErroSemPapel))
        Lanca(achado->Classe, achado->Mensagem);
    }
  }
  if (Sinal(TOrviECFSinal::SemPapel))
    DoOnErrorSemPapel();
  else if (Sinal(TOrviECFSinal::PoucoPapel))
    DoOnMsgPoucoPapel();
}

std::string TOrviECFProtocoloClass::Executa(Op op, const TOrviECFValores& valores) {
  const TOrviECFComando* c = protocolo_->Comando(op);
  if (!c) ErroNaoImplementado(NomeOperacao(op));
  const std::string corpo = MontaCorpo(*protocolo_, *c, valores, variante_);
  const int timeOut = c->TimeOutDe(variante_);
  return timeOut > 0 ? EnviaComando(corpo, timeOut) : EnviaComando(corpo);
}

std::string TOrviECFProtocoloClass::Executa(const std::string& nome, const TOrviECFValores& valores, int timeOut) {
  const TOrviECFComando* c = protocolo_->Comando(nome);
  if (!c) ErroNaoImplementado(nome);
  const std::string corpo = MontaCorpo(*protocolo_, *c, valores, variante_);
  if (timeOut <= 0) timeOut = c->TimeOutDe(variante_);
  return timeOut > 0 ? EnviaComando(corpo, timeOut) : EnviaComando(corpo);
}

bool TOrviECFProtocoloClass::TemCampo(Op op, const std::string& nome) const {
  if (const TOrviECFComando* c = protocolo_->Comando(op))
    for (const auto& f : c->Campos)
      if (f.Nome == nome) return true;
  return false;
}

std::string TOrviECFProtocoloClass::Campo(Op op, const std::string& nome, int registro) const {
  return Campo(protocolo_->Comando(op), nome, registro, NomeOperacao(op));
}

std::string TOrviECFProtocoloClass::Campo(const TOrviECFComando* c, const std::string& nome, int registro,
                                          const std::string& quem) const {
  if (c)
    for (const auto& f : c->Campos)
      if (f.Nome == nome) {
        if (f.Ordem >= 0) return CampoSeparado(*c, nome, CamposSeparados(*protocolo_, dados_));
        const auto inicio = static_cast<std::size_t>(registro * (f.Passo > 0 ? f.Passo : c->Registro) + f.Inicio);
        std::string valor;
        if (inicio + static_cast<std::size_t>(f.Tamanho) <= dados_.size())
          valor = dados_.substr(inicio, static_cast<std::size_t>(f.Tamanho));
        else if (!f.Opcional)
          throw EOrviECFSemResposta("Erro. Resposta da Impressora " + ModeloStr() + " inválida: campo " + nome);
        else if (inicio < dados_.size())
          valor = dados_.substr(inicio);
        return f.Bruto ? valor : util::Trim(valor);
      }
  throw EOrviECFErro("Campo " + nome + " desconhecido em " + quem);
}

void TOrviECFProtocoloClass::CarregaFormasPagamento() {
  TOrviECFClass::CarregaFormasPagamento();
  if (!Tem(Op::FormasPagamento)) return;
  Executa(Op::FormasPagamento);
  const int tamanho = protocolo_->Comando(Op::FormasPagamento)->Registro;
  const int registros = tamanho > 0 ? static_cast<int>(dados_.size()) / tamanho : 1;
  TOrviECFFormasPagamento& lista = FormasPagamento();
  for (int i = 0; i < registros; ++i) {
    std::string indice = Campo(Op::FormasPagamento, "indice", i);
    if (indice.empty()) continue;  // a free slot of the printer's table
    TOrviECFFormaPagamento* f = lista.New();
    f->Indice = indice;
    f->Descricao = DecodificarPaginaDeCodigoECF(Campo(Op::FormasPagamento, "descricao", i));
    if (TemCampo(Op::FormasPagamento, "vinculado")) f->PermiteVinculado = Campo(Op::FormasPagamento, "vinculado", i) == "S";
  }
}

TOrviECFEstado TOrviECFProtocoloClass::GetEstado() {
  if (!Tem(Op::Estado)) return TOrviECFClass::GetEstado();
  if (!Ativo()) return TOrviECFEstado::estNaoInicializada;
  Executa(Op::Estado);
  using S = TOrviECFSinal;
  using E = TOrviECFEstado;
  estado_ = Sinal(S::Bloqueada)     ? E::estBloqueada
            : Sinal(S::RequerZ)     ? E::estRequerZ
            : Sinal(S::RequerX)     ? E::estRequerX
            : Sinal(S::Pagamento)   ? E::estPagamento
            : Sinal(S::CupomAberto) ? E::estVenda
            : Sinal(S::Relatorio)   ? E::estRelatorio
            : Sinal(S::NaoFiscal)   ? E::estNaoFiscal
                                    : E::estLivre;
  return estado_;
}

std::string TOrviECFProtocoloClass::GetNumCupom() {
  if (!Tem(Op::NumCupom)) return TOrviECFClass::GetNumCupom();
  Executa(Op::NumCupom);
  return Campo(Op::NumCupom, "COO");
}

std::string TOrviECFProtocoloClass::GetNumSerie() {
  if (!Tem(Op::NumSerie)) return TOrviECFClass::GetNumSerie();
  Executa(Op::NumSerie);
  return Campo(Op::NumSerie, "serie");
}

void TOrviECFProtocoloClass::AbreCupom() {
  if (!Tem(Op::AbreCupom)) return TOrviECFClass::AbreCupom();
  const TOrviECFConsumidor& c = Consumidor();
  Executa(Op::AbreCupom, {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()}});
}

void TOrviECFProtocoloClass::VendeItem(const std::string& codigo, const std::string& descricao,
                                       const std::string& aliquotaICMS, double qtd, double valorUnitario,
                                       double valorDescontoAcrescimo, const std::string& unidade,
                                       const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                                       int codDepartamento) {
  if (!Tem(Op::VendeItem))
    return TOrviECFClass::VendeItem(codigo, descricao, aliquotaICMS, qtd, valorUnitario, valorDescontoAcrescimo,
                                    unidade, tipoDescontoAcrescimo, descontoAcrescimo, codDepartamento);
  Executa(Op::VendeItem, {{"codigo", codigo},
                          {"descricao", descricao},
                          {"aliquota", aliquotaICMS},
                          {"qtd", qtd},
                          {"valorUnitario", valorUnitario},
                          {"valorDescontoAcrescimo", valorDescontoAcrescimo},
                          {"unidade", unidade},
                          {"tipoDescontoAcrescimo", tipoDescontoAcrescimo},
                          {"descontoAcrescimo", descontoAcrescimo},
                          {"departamento", static_cast<double>(codDepartamento < 0 ? 0 : codDepartamento)}});
}

void TOrviECFProtocoloClass::SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) {
  if (!Tem(Op::SubtotalizaCupom)) return TOrviECFClass::SubtotalizaCupom(descontoAcrescimo, mensagemRodape);
  Executa(Op::SubtotalizaCupom, {{"valor", std::fabs(descontoAcrescimo)},
                                 {"descontoAcrescimo", std::string(descontoAcrescimo < 0 ? "D" : "A")},
                                 {"mensagem", CodificarPaginaDeCodigoECF(mensagemRodape)}});
}

void TOrviECFProtocoloClass::EfetuaPagamento(const std::string& codFormaPagto, double valor,
                                             const std::string& observacao, bool imprimeVinculado,
                                             int codMeioPagamento) {
  if (!Tem(Op::EfetuaPagamento))
    return TOrviECFClass::EfetuaPagamento(codFormaPagto, valor, observacao, imprimeVinculado, codMeioPagamento);
  Executa(Op::EfetuaPagamento, {{"formaPagamento", codFormaPagto},
                                {"valor", valor},
                                {"observacao", CodificarPaginaDeCodigoECF(observacao)},
                                {"vinculado", std::string(imprimeVinculado ? "S" : "N")},
                                {"meioPagamento", static_cast<double>(codMeioPagamento)}});
}

void TOrviECFProtocoloClass::FechaCupom(const std::string& observacao, int indiceBMP) {
  if (!Tem(Op::FechaCupom)) return TOrviECFClass::FechaCupom(observacao, indiceBMP);
  Executa(Op::FechaCupom, {{"observacao", CodificarPaginaDeCodigoECF(observacao)}});
}

void TOrviECFProtocoloClass::CancelaCupom(int numCOOCancelar) {
  if (!Tem(Op::CancelaCupom)) return TOrviECFClass::CancelaCupom(numCOOCancelar);
  Executa(Op::CancelaCupom, {{"coo", static_cast<double>(numCOOCancelar < 0 ? 0 : numCOOCancelar)}});
}

void TOrviECFProtocoloClass::CancelaItemVendido(int numItem) {
  if (!Tem(Op::CancelaItemVendido)) return TOrviECFClass::CancelaItemVendido(numItem);
  Executa(Op::CancelaItemVendido, {{"item", static_cast<double>(numItem)}});
}

void TOrviECFProtocoloClass::LeituraX() {
  if (!Tem(Op::LeituraX)) return TOrviECFClass::LeituraX();
  Executa(Op::LeituraX);
}

void TOrviECFProtocoloClass::ReducaoZ(TDateTime dataHora) {
  if (!Tem(Op::ReducaoZ)) return TOrviECFClass::ReducaoZ(dataHora);
  Executa(Op::ReducaoZ, {{"dataHora", dataHora == 0 ? sys::Now() : dataHora}});
}

// ---- register reads

std::string TOrviECFProtocoloClass::LeRegistrador(const std::string& codigo) {
  const TOrviECFRegistrador* r = protocolo_->Registradores.Registrador(codigo);
  if (!r) throw EOrviECFErro("Registrador " + codigo + " desconhecido");
  std::string resposta = EnviaComando(codigo);
  return resposta.starts_with(r->Prefixo) ? resposta : std::string();
}

std::string TOrviECFProtocoloClass::CampoDe(const std::string& codigo, const std::string& nome,
                                            const std::string& resposta) const {
  return CampoRegistrador(protocolo_->Registradores, codigo, nome, resposta);
}

std::string TOrviECFProtocoloClass::Registrador(const std::string& codigo, const std::string& nome) {
  return CampoDe(codigo, nome, LeRegistrador(codigo));
}

}  // namespace devices::ecf

namespace devices::ecf {

// ---- named commands, ASCII sequences, the lone acknowledgement, text result codes ----

std::string TOrviECFProtocoloClass::Campo(const std::string& comando, const std::string& nome, int registro) const {
  return Campo(protocolo_->Comando(comando), nome, registro, comando);
}

std::string TOrviECFProtocoloClass::MontaQuadroNumerado(const std::string& cmd) {
  const TOrviECFQuadro& q = protocolo_->Quadro;
  if (cmd.empty()) return "";
  if (q.DigitosSequencia <= 0) {  // the lone acknowledgement with a one-byte sequence
    const unsigned char seq = sequencia_;
    if (q.Sequencia) sequencia_ = seq >= q.SequenciaFinal ? q.SequenciaInicial : static_cast<unsigned char>(seq + 1);
    numero_ = seq;
    return MontaQuadro(q, cmd, seq);
  }
  int maximo = 1;
  for (int i = 0; i < q.DigitosSequencia; ++i) maximo *= 10;
  numero_ = numero_ >= maximo - 1 || numero_ < 0 ? 1 : numero_ + 1;
  return MontaQuadro(q, cmd, TextoSequencia(q, numero_));
}

std::string TOrviECFProtocoloClass::EnviaQuadroNumerado(const std::string& cmd) {
  const TOrviECFQuadro& q = protocolo_->Quadro;
  status_.clear();
  dados_.clear();
  ComandoEnviado.clear();
  RespostaComando.clear();
  somaErrada_ = outraSequencia_ = false;
  const std::string quadro = MontaQuadroNumerado(cmd);
  const std::string sequencia = TextoSequencia(q, numero_);
  platform::device::TOrviDevice* d = Device();
  if (q.BloqueioEnvio > 0) d->SetDeadLockTimeOut(q.BloqueioEnvio);
  d->Limpar();
  const int limiteAck = std::min(TimeOut(), q.EsperaACK);
  for (;;) {
    try {
      while (!TransmiteComando(quadro)) {
      }
      if (q.EsperaACK <= 0) break;
      const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(limiteAck);
      int b = -1;
      do {
        try {
          b = d->LeByte(1500);
        } catch (const platform::device::EOrviDevice&) {
        }
      } while (b < 0 && std::chrono::steady_clock::now() < fim);
      if (b >= 0 && !q.ACK.empty() && b == static_cast<unsigned char>(q.ACK[0])) break;
      if (b < 0) throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não responde (ACK = 0)");
      if (!q.NAK.empty() && b == static_cast<unsigned char>(q.NAK[0]))
        throw EOrviECFSemResposta("Impressora " + ModeloStr() + " não reconheceu o Comando");
      RespostaForaDoProtocolo("Erro. Resposta da Impressora " + ModeloStr() + " inválida");
    } catch (const EOrviECFSemResposta& e) {
      d->Limpar();
      if (!DoOnMsgRetentar(e.what() + q.DicaRetentar, "LerACK")) throw;
    }
  }
  ComandoEnviado = quadro;
  try {
    LeResposta();
  } catch (const EOrviECFTimeOut&) {
    // Only garbled answers came: they are the printer's failure, not silence.
    if (!somaErrada_ || protocolo_->Status.CodigoRespostaInvalida.empty()) throw;
    outraSequencia_ = true;
    VerificaCodigoTexto();
  }
  // The acknowledgement came alone: the answer is read without it.
  TOrviECFProtocolo semAck;
  const TOrviECFProtocolo* p = protocolo_.get();
  if (q.EsperaACK > 0 && !q.ACK.empty()) {
    semAck.Quadro = q;
    semAck.Quadro.ACK.clear();
    semAck.Status.Bytes = protocolo_->Status.Bytes;
    semAck.Status.CodigoRespostaInvalida = protocolo_->Status.CodigoRespostaInvalida;
    p = &semAck;
  }
  TOrviECFResposta r = LeQuadroResposta(*p, RespostaComando, sequencia, ModeloStr());
  status_ = std::move(r.Status);
  dados_ = std::move(r.Dados);
  outraSequencia_ = r.OutraSequencia;
  VerificaStatus();
  return dados_;
}

void TOrviECFProtocoloClass::VerificaCodigoTexto() {
  const TOrviECFStatus& st = protocolo_->Status;
  std::string codigo = st.CodigoSucesso;
  if (outraSequencia_)
    codigo = st.CodigoRespostaInvalida;
  else if (dados_.size() == static_cast<std::size_t>(st.CodigoNosDados))
    codigo = dados_;
  if (codigo == st.CodigoSucesso) {
    if (protocolo_->Quadro.PausaAposSucesso && IntervaloAposComando > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(IntervaloAposComando));
    return;
  }
  const std::string prefixo = TextoErroDesconhecido(st.PrefixoErro, "", ModeloStr());
  const TOrviECFCodigoErro* achado = st.Erro(codigo);
  if (!achado) throw EOrviECFSemResposta(prefixo + TextoErroDesconhecido(st.ErroDesconhecido, codigo, ModeloStr()));
  if (achado->Classe == TOrviECFClasseErro::FimDePapel) return DoOnErrorSemPapel();
  Lanca(achado->Classe, prefixo + achado->Mensagem);
}

// ---- the model's variant

std::string TOrviECFProtocoloClass::CorpoDe(const std::string& nome, const TOrviECFValores& valores) const {
  const TOrviECFComando* c = protocolo_->Comando(nome);
  if (!c) throw EOrviECFErro("Comando " + nome + " desconhecido em " + ModeloStr());
  return MontaCorpo(*protocolo_, *c, valores, variante_);
}

int TOrviECFProtocoloClass::TimeOutDe(const std::string& nome) const {
  const TOrviECFComando* c = protocolo_->Comando(nome);
  return c ? c->TimeOutDe(variante_) : 0;
}

}  // namespace devices::ecf
