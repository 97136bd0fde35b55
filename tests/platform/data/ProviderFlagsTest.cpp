// Provider flags of a client dataset's fields: the platform's default, a change on one field, and the
// default again after the dataset is opened anew.
#include <gtest/gtest.h>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataError.h"

namespace r10::data {
namespace {

class Animals : public testing::Test {
protected:
    void SetUp() override {
        animals.setObjectName("cds_Animais");
        animals.addFieldDef("ID_ANIMAL", FieldType::Int32);
        animals.addFieldDef("LOTE", FieldType::Int32);
        animals.createDataSet();
    }
    ClientDataSet animals;
};

TEST_F(Animals, EveryFieldStartsInTheUpdateAndTheWherePart) {
    EXPECT_EQ(animals.fieldByName("ID_ANIMAL").providerFlags(), ProviderFlags(pfInUpdate | pfInWhere));
    EXPECT_EQ(animals.fieldByName("LOTE").providerFlags(), ProviderFlags(pfInUpdate | pfInWhere));
}

TEST_F(Animals, FlagsChangeOnTheOneFieldUntilTheDataSetOpensAgain) {
    animals.fieldByName("id_animal").setProviderFlags(pfInKey | pfHidden);
    EXPECT_EQ(animals.field(0).providerFlags(), ProviderFlags(pfInKey | pfHidden));
    EXPECT_EQ(animals.field(1).providerFlags(), ProviderFlags(pfInUpdate | pfInWhere));

    animals.close();
    animals.createDataSet();
    EXPECT_EQ(animals.field(0).providerFlags(), ProviderFlags(pfInUpdate | pfInWhere));
}

TEST_F(Animals, ClosedDataSetOrUnknownIndexRefused) {
    EXPECT_THROW(animals.setProviderFlags(2, pfInKey), DataError);
    animals.close();
    EXPECT_THROW(animals.setProviderFlags(0, pfInKey), DataError);
}

}  // namespace
}  // namespace r10::data
