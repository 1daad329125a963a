/*
 * Novo appends an event to the caller's batch and fills the fields that the event types share;
 * Cce, Cancelamento and Epec call it and add their own detail. These builders return a reference
 * into the batch, so a test can still change single fields before it calls GerarXml. EventoFixture
 * pins the time zone setting around each test, because the offsets written in the XML depend on
 * it.
 */
#pragma once
// Builders of event batches for the tests: a fixed clock (2024-05-10 14:30),
// the state time zones and valid keys of an NF-e and an NFC-e of SP.

#include <fiscal/nfe/events/eventonfe.h>

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <platform/sys/datetime.h>

#include "../pastaschemas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fiscal::nfe::eventotest {

inline std::string Chave55() {
  return dfe::GerarChaveAcesso(35, platform::sys::EncodeDate(2024, 5, 10), "11222333000181", 1, 123,
                               1, 12345678, 55);
}
inline std::string Chave65() {
  return dfe::GerarChaveAcesso(35, platform::sys::EncodeDate(2024, 5, 10), "11222333000181", 1, 77,
                               1, 12345678, 65);
}

// Sets idLote and Versao again on each call, so a test that wants another batch number must assign
// it after the last builder, as FileNames does with 42. The CNPJ carries its punctuation here; the
// XML is expected to hold 11222333000181.
inline TInfEventoCollectionItem& Novo(TEventoNFe& w, TOrviTipoEvento tipo, int seq = 1) {
  w.idLote = 1;
  w.Versao = "1.00";
  TInfEventoCollectionItem& e = w.Evento.New();
  e.InfEvento.tpEvento = tipo;
  e.InfEvento.chNFe = Chave55();
  e.InfEvento.CNPJ = "11.222.333/0001-81";
  e.InfEvento.tpAmb = taHomologacao;
  e.InfEvento.nSeqEvento = seq;
  e.InfEvento.dhEvento = platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  e.InfEvento.detEvento.cOrgaoAutor = 35;
  e.InfEvento.detEvento.verAplic = "Orvi 1.0";
  return e;
}

inline TInfEventoCollectionItem& Cce(TEventoNFe& w, int seq) {
  TInfEventoCollectionItem& e = Novo(w, teCCe, seq);
  e.InfEvento.detEvento.xCorrecao = "Endereco do destinatario corrigido";
  e.InfEvento.detEvento.setxCondUso("");
  return e;
}

inline TInfEventoCollectionItem& Cancelamento(TEventoNFe& w) {
  TInfEventoCollectionItem& e = Novo(w, teCancelamento);
  e.InfEvento.detEvento.nProt = "135240000000001";
  e.InfEvento.detEvento.xJust = "Emissao em duplicidade pelo caixa";
  return e;
}

// The key decides the document model. The recipient is filled in whichever model is passed, so the
// model 65 test has to clear dest itself.
inline TInfEventoCollectionItem& Epec(TEventoNFe& w, const std::string& chave) {
  TInfEventoCollectionItem& e = Novo(w, teEPECNFe);
  e.InfEvento.chNFe = chave;
  e.InfEvento.setcOrgao(91);
  TDetEvento& d = e.InfEvento.detEvento;
  d.dhEmi = platform::sys::EncodeDateTime(2024, 5, 10, 14, 0, 0);
  d.tpNF = tnSaida;
  d.IE = "110042490114";
  d.dest.UF = "SP";
  d.dest.CNPJCPF = "33.000.167/0001-01";
  d.dest.IE = "110042490114";
  d.vNF = Currency::FromString("150.00");
  d.vICMS = Currency::FromString("18.00");
  return e;
}

using testing::Conta;

inline std::string PastaSchemas() { return testing::PastaSchemas("envEvento_v1.00.xsd"); }

class EventoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before the override. A derived fixture with a SetUp of its own has to call this
    // one, or TearDown would install a default-constructed configuration.
    saved_ = dfe::FusoHorarioConfigurado();
    dfe::ConfigurarFusoHorario({dfe::tzPCN, ""});
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(saved_); }
  dfe::TTimeZoneConf saved_;
};

}  // namespace fiscal::nfe::eventotest
